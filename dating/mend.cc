/*
 * Applies the splice to ring values, a merge adding the two neighbours.
 */
#include "dating/mend.h"

namespace dating {

std::vector<double> mended_values(std::span<const double> values, MendKind kind, size_t at, double inserted) {
  return spliced(values, kind, at, inserted, [](double a, double b) { return a + b; });
}

}  // namespace dating

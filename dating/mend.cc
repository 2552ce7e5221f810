/*
 * Turns mends into words and back, and applies one to plain values.
 */
#include "dating/mend.h"

namespace dating {

std::string_view mend_word(MendKind kind) {
  switch (kind) {
    case MendKind::insert:
      return "insert";
    case MendKind::merge:
      return "merge";
  }
  return {};
}

std::optional<MendKind> parse_mend_word(std::string_view word) {
  // Matching against mend_word keeps reading and writing in step; the match is exact, case
  // included.
  for (const MendKind kind : {MendKind::insert, MendKind::merge}) {
    if (word == mend_word(kind)) return kind;
  }
  return std::nullopt;
}

// Merging at 2 turns 5, 3, 4, 6 into 5, 7, 6.
std::vector<double> mended_values(std::span<const double> values, MendKind kind, size_t at, double inserted) {
  return spliced(values, kind, at, inserted, [](double a, double b) { return a + b; });
}

}  // namespace dating

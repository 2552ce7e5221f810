/*
 * Goes over the values twice, for the mean and then for the squared deviations from it.
 */
#include "dating/spread.h"

#include <cmath>

namespace dating {

Spread spread_of(std::span<const double> values) {
  Spread s;
  s.count = static_cast<int32_t>(values.size());
  if (values.empty()) return s;
  double sum = 0.0;
  for (double v : values) sum += v;
  const double mean = sum / static_cast<double>(values.size());
  s.mean = mean;
  if (values.size() < 2) return s;
  double squares = 0.0;
  for (double v : values) squares += (v - mean) * (v - mean);
  // 2, 4 and 6 have mean 4 and squares 8, so sd is sqrt(8 / 2) = 2.
  s.sd = std::sqrt(squares / static_cast<double>(values.size() - 1));
  return s;
}

}  // namespace dating

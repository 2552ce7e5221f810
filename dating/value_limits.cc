#include "dating/value_limits.h"

#include <cmath>

namespace dating {

int64_t written_whole(double value, const ValueLimits& limits) {
  const double whole = std::round(value * limits.units);
  // Beyond what any field holds (or not a number): the widest possible, which no limit lets through.
  if (!(std::fabs(whole) < 9.0e18)) return INT64_MAX;
  return static_cast<int64_t>(whole);
}

bool holds_merge(double earlier, double later, const std::optional<ValueLimits>& limits) {
  if (!limits) return true;
  const int64_t a = written_whole(earlier, *limits);
  const int64_t b = written_whole(later, *limits);
  // A negative value is an archive's mark, no width to add.
  if (a < 0 || b < 0 || a > limits->widest - b) return false;
  const int64_t sum = a + b;
  return sum != limits->ends_at;
}

}  // namespace dating

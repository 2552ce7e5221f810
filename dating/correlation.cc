/*
 * Turns sums over pairs into a correlation and its t value, with no second pass over the data.
 */
#include "dating/correlation.h"

#include <algorithm>
#include <cmath>

namespace dating {
namespace {

constexpr double kLeastSpread = 1e-10;
constexpr double kLeastUnexplained = 1e-12;

}  // namespace

std::optional<double> pearson_r(const PairSums& s) {
  if (s.n < 3) return std::nullopt;
  const double n = static_cast<double>(s.n);
  const double sxx = s.xx - s.x * s.x / n;
  const double syy = s.yy - s.y * s.y / n;
  // Written as negated comparisons so that NaN sums are refused too.
  if (!(sxx > kLeastSpread * s.xx) || !(syy > kLeastSpread * s.yy)) return std::nullopt;
  const double r = (s.xy - s.x * s.y / n) / std::sqrt(sxx * syy);
  return std::clamp(r, -1.0, 1.0);
}

double student_t(double r, int64_t n) {
  const double unexplained = std::max(1.0 - r * r, kLeastUnexplained);
  // With n of 2 or less the first root is 0, and so is t.
  return r * std::sqrt(static_cast<double>(std::max<int64_t>(n - 2, 0))) / std::sqrt(unexplained);
}

}  // namespace dating

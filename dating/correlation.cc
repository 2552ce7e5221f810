/*
 * Turns plain sums of pairs into r and t. Both the whole and the weighted path go through r_of and
 * t_of, which take a real-valued count and freedom.
 */
#include "dating/correlation.h"

#include <algorithm>
#include <cmath>

namespace dating {
namespace {

constexpr double kLeastSpread = 1e-10;
constexpr double kLeastUnexplained = 1e-12;

// r from sums whose count need not be whole.
std::optional<double> r_of(double n, double x, double y, double xx, double yy, double xy) {
  if (n < 3.0) return std::nullopt;
  const double sxx = xx - x * x / n;
  const double syy = yy - y * y / n;
  // Written as negated comparisons so that a NaN sum also ends here, before the division.
  if (!(sxx > kLeastSpread * xx) || !(syy > kLeastSpread * yy)) return std::nullopt;
  return std::clamp((xy - x * y / n) / std::sqrt(sxx * syy), -1.0, 1.0);
}

// t of r with `freedom` degrees of freedom.
double t_of(double r, double freedom) {
  const double unexplained = std::max(1.0 - r * r, kLeastUnexplained);
  return r * std::sqrt(freedom) / std::sqrt(unexplained);
}

}  // namespace

std::optional<double> pearson_r(const PairSums& s) {
  if (s.n < 3) return std::nullopt;
  return r_of(static_cast<double>(s.n), s.x, s.y, s.xx, s.yy, s.xy);
}

double student_t(double r, int64_t n) { return t_of(r, static_cast<double>(std::max<int64_t>(n - 2, 0))); }

std::optional<double> t_with_one_weighted(const PairSums& s, const PairSums& one, double weight) {
  // Takes the unwanted share of the pair out of every sum, the count included: at weight 0.25, 10
  // pairs count as 9.25, with 7.25 degrees of freedom.
  const double less = 1.0 - weight;
  const double n = static_cast<double>(s.n) - less * static_cast<double>(one.n);
  const std::optional<double> r =
      r_of(n, s.x - less * one.x, s.y - less * one.y, s.xx - less * one.xx, s.yy - less * one.yy, s.xy - less * one.xy);
  if (!r) return std::nullopt;
  return t_of(*r, std::max(n - 2.0, 0.0));
}

}  // namespace dating

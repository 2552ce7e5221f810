#pragma once
// The critical value of Pearson's r: the r that n pairs of unrelated values
// exceed with probability p (a one-tailed test). Under no correlation
// t = r sqrt(n - 2) / sqrt(1 - r^2) follows Student's t with n - 2 degrees of
// freedom, and r^2 follows the beta distribution B(1/2, (n - 2) / 2), so
//   P(R > r) = (1 - I_(r^2)(1/2, (n - 2) / 2)) / 2
// with I the regularized incomplete beta function.

#include <cstdint>

namespace dating {

// I_x(a, b) for a, b > 0 and x in [0, 1] (x outside is taken as 0 or 1).
double regularized_incomplete_beta(double a, double b, double x);

// Whether `p` is one of a one-tailed test: above 0 and below 0.5.
constexpr bool one_tailed_p(double p) { return p > 0.0 && p < 0.5; }

// The r with P(R > r) = p for n pairs, p in (0, 0.5). For fewer than 3 pairs,
// or a p outside, it is 1: no r passes.
double critical_r(int64_t n, double p);

}  // namespace dating

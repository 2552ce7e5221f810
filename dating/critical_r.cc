#include "dating/critical_r.h"

// I_x(a, b) is found from its continued fraction
//   I_x(a, b) = x^a (1 - x)^b / (a B(a, b)) * 1 / (1 + d1 / (1 + d2 / (1 + ...)))
//   d(2m + 1) = -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1))
//   d(2m)     = m (b - m) x / ((a + 2m - 1)(a + 2m))
// evaluated from the front (the modified Lentz method). It converges fast for
// x < (a + 1) / (a + b + 2); beyond, I_x(a, b) = 1 - I_(1-x)(b, a).

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace dating {
namespace {

constexpr double kTiny = 1e-300;
constexpr double kConverged = 1e-15;
constexpr int kMaxTerms = 1000;

// Keeps a Lentz denominator or numerator away from 0.
double away_from_zero(double v) { return std::fabs(v) < kTiny ? kTiny : v; }

double continued_fraction(double a, double b, double x) {
  double c = 1.0;
  double d = 1.0 / away_from_zero(1.0 - (a + b) * x / (a + 1.0));
  double value = d;
  for (int m = 1; m <= kMaxTerms; ++m) {
    const double even = m * (b - m) * x / ((a + 2.0 * m - 1.0) * (a + 2.0 * m));
    d = 1.0 / away_from_zero(1.0 + even * d);
    c = away_from_zero(1.0 + even / c);
    value *= d * c;
    const double odd = -(a + m) * (a + b + m) * x / ((a + 2.0 * m) * (a + 2.0 * m + 1.0));
    d = 1.0 / away_from_zero(1.0 + odd * d);
    c = away_from_zero(1.0 + odd / c);
    const double step = d * c;
    value *= step;
    if (std::fabs(step - 1.0) < kConverged) break;
  }
  return value;
}

// std::lgamma keeps the sign of its value in a global (signgam) in most C
// libraries, and files are dated on several threads at once: the reentrant
// form where there is one, else one call at a time.
double log_gamma(double x) {
#if defined(__GLIBC__) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
  int sign = 0;
  return ::lgamma_r(x, &sign);
#else
  static std::mutex one_at_a_time;
  const std::lock_guard hold(one_at_a_time);
  return std::lgamma(x);
#endif
}

}  // namespace

double regularized_incomplete_beta(double a, double b, double x) {
  if (!(x > 0.0)) return 0.0;
  if (!(x < 1.0)) return 1.0;
  const double log_front = log_gamma(a + b) - log_gamma(a) - log_gamma(b) + a * std::log(x) + b * std::log1p(-x);
  const double front = std::exp(log_front);
  if (x < (a + 1.0) / (a + b + 2.0)) return front * continued_fraction(a, b, x) / a;
  return 1.0 - front * continued_fraction(b, a, 1.0 - x) / b;
}

namespace {

// The r by halving [0, 1]: P(R > r) falls as r rises.
double bisected_r(int64_t n, double p) {
  const double half_df = static_cast<double>(n - 2) / 2.0;
  double low = 0.0;
  double high = 1.0;
  for (int step = 0; step < 200 && high - low > 0.0; ++step) {
    const double mid = low + (high - low) / 2.0;
    if (mid <= low || mid >= high) break;
    const double tail = (1.0 - regularized_incomplete_beta(0.5, half_df, mid * mid)) / 2.0;
    (tail > p ? low : high) = mid;
  }
  return low + (high - low) / 2.0;
}

}  // namespace

double critical_r(int64_t n, double p) {
  if (n < 3 || !one_tailed_p(p)) return 1.0;
  // The segment checks ask again and again for the r of a few lengths at one p.
  struct Known {
    int64_t n = 0;
    double p = 0.0, r = 1.0;
  };
  constexpr size_t kKnown = 4;
  thread_local std::array<Known, kKnown> known{};
  thread_local size_t next = 0;
  for (const Known& k : known) {
    if (k.n == n && k.p == p) return k.r;
  }
  known[next] = {n, p, bisected_r(n, p)};
  const double r = known[next].r;
  next = (next + 1) % kKnown;
  return r;
}

}  // namespace dating

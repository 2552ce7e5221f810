#include "dating/critical_r.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using dating::critical_r;

TEST(CriticalR, FiftyYearsAtOnePercent) { EXPECT_NEAR(critical_r(50, 0.01), 0.3281, 5e-5); }

// With 1 and 2 degrees of freedom Student's t has closed forms: t = tan(pi (q
// - 1/2)) and t = a sqrt(2 / (1 - a^2)) with a = 2q - 1, q = 1 - p; in r that
// is sin(pi (q - 1/2)) and a.
TEST(CriticalR, ClosedFormsOfOneAndTwoDegreesOfFreedom) {
  for (double p : {0.01, 0.05, 0.2}) {
    EXPECT_NEAR(critical_r(3, p), std::sin(std::numbers::pi * (0.5 - p)), 1e-12) << "p " << p;
    EXPECT_NEAR(critical_r(4, p), 1.0 - 2.0 * p, 1e-12) << "p " << p;
  }
}

// The density of Student's t with `df` degrees of freedom.
double t_density(double t, double df) {
  const double log_front = std::lgamma((df + 1.0) / 2.0) - std::lgamma(df / 2.0) -
                           0.5 * std::log(df * std::numbers::pi);
  return std::exp(log_front - (df + 1.0) / 2.0 * std::log1p(t * t / df));
}

// P(0 < T < t) by Simpson's rule.
double central_mass(double t, double df) {
  const int steps = 20000;
  const double h = t / steps;
  double sum = t_density(0.0, df) + t_density(t, df);
  for (int i = 1; i < steps; ++i) sum += (i % 2 ? 4.0 : 2.0) * t_density(i * h, df);
  return sum * h / 3.0;
}

TEST(CriticalR, ItsTLeavesTheTailOfStudentsT) {
  for (int64_t n : {5, 10, 30, 50, 100, 300}) {
    for (double p : {0.01, 0.05}) {
      const double r = critical_r(n, p);
      const double df = static_cast<double>(n - 2);
      const double t = r * std::sqrt(df) / std::sqrt(1.0 - r * r);
      EXPECT_NEAR(0.5 - central_mass(t, df), p, 1e-9) << "n " << n << ", p " << p;
    }
  }
}

TEST(CriticalR, NoPairsToTestOrNoSensibleLevel) {
  for (int64_t n : {-5, 0, 1, 2}) EXPECT_EQ(critical_r(n, 0.01), 1.0) << "n " << n;
  for (double p : {0.0, -0.1, 0.5, 2.0, std::nan("")}) EXPECT_EQ(critical_r(50, p), 1.0) << "p " << p;
}

TEST(IncompleteBeta, KnownValues) {
  struct Case {
    double a, b, x, expected;
  };
  const Case cases[] = {
      {1.0, 1.0, 0.3, 0.3},                                       // the uniform distribution
      {2.0, 1.0, 0.4, 0.16},                                      // x^2
      {1.0, 3.0, 0.2, 1.0 - 0.8 * 0.8 * 0.8},                     // 1 - (1 - x)^3
      {0.5, 0.5, 0.25, 2.0 / std::numbers::pi * std::asin(0.5)},  // the arcsine law
      {3.0, 3.0, 0.5, 0.5},                                       // symmetry
      {2.0, 2.0, -1.0, 0.0},
      {2.0, 2.0, 1.5, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(dating::regularized_incomplete_beta(c.a, c.b, c.x), c.expected, 1e-13)
        << "a " << c.a << ", b " << c.b << ", x " << c.x;
  }
}

}  // namespace

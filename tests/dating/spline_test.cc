/*
 * Tests the smoothing spline by what it does to known shapes, then the detrending that divides
 * ring widths by it. Sine waves measure how much of a period survives, straight lines must pass
 * unchanged, and single unit values reveal the weight a ring has in its own curve value. The
 * detrending tests cover the ordinary division and the fallback to the mean.
 */
#include "dating/spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "dating/detrend.h"

namespace {

using dating::smoothing_spline;

// The amplitude of the wave of `period` years that the spline keeps, found
// by projecting the curve onto sine and cosine over whole periods in the
// middle half of a long record; the phase must not move.
double kept_amplitude(double wavelength, double period) {
  // The period must be a whole number of years, because the cast drops fractions. The record then
  // holds 40 periods and the sums run over periods 10 to 30, away from the ends, where the spline
  // behaves differently.
  const size_t n = static_cast<size_t>(period) * 40;
  const double w = 2.0 * std::numbers::pi / period;
  std::vector<double> values(n);
  for (size_t k = 0; k < n; ++k) values[k] = 10.0 + std::sin(w * static_cast<double>(k));
  const std::vector<double> curve = smoothing_spline(values, wavelength);
  const size_t from = n / 4;
  const size_t to = from + static_cast<size_t>(period) * 20;
  double in_phase = 0.0;
  double across = 0.0;
  for (size_t k = from; k < to; ++k) {
    in_phase += (curve[k] - 10.0) * std::sin(w * static_cast<double>(k));
    across += (curve[k] - 10.0) * std::cos(w * static_cast<double>(k));
  }
  // Over whole periods the squared sine averages one half and sine times cosine averages zero, so
  // 2 / N turns the sums into amplitudes.
  const double scale = 2.0 / static_cast<double>(to - from);
  EXPECT_NEAR(across * scale, 0.0, 1e-3) << "the curve of a wave of " << period << " years is out of phase";
  return in_phase * scale;
}

TEST(SmoothingSpline, KeepsHalfOfAWaveOfItsWavelength) {
  for (double wavelength : {32.0, 20.0, 64.0}) {
    EXPECT_NEAR(kept_amplitude(wavelength, wavelength), 0.5, 0.005) << "wavelength " << wavelength;
  }
}

// Away from the ends a smoothing spline acts on a wave of angular frequency w
// as the factor 1 / (1 + alpha * 3 (2 - 2 cos w)^2 / (2 + cos w)).
TEST(SmoothingSpline, FollowsItsTransferFunctionAtOtherPeriods) {
  const double alpha = dating::smoothing_parameter(32.0);
  for (double period : {4.0, 12.0, 16.0, 64.0, 100.0, 400.0}) {
    const double c = std::cos(2.0 * std::numbers::pi / period);
    // For a period of 4 the cosine is 0 and the factor becomes 1 / (1 + 6 alpha); long periods
    // bring c near 1 and the factor near 1.
    const double expected = 1.0 / (1.0 + alpha * 3.0 * (2.0 - 2.0 * c) * (2.0 - 2.0 * c) / (2.0 + c));
    EXPECT_NEAR(kept_amplitude(32.0, period), expected, 1e-4) << "period " << period;
  }
}

TEST(SmoothingSpline, IsAStraightLineThroughOne) {
  // One or two values have no curvature to penalise, so the small sizes try the edge cases of the
  // solver. A line has none at any length and must come back whatever the smoothing.
  for (size_t n : {1u, 2u, 3u, 4u, 7u, 300u}) {
    std::vector<double> line(n);
    for (size_t k = 0; k < n; ++k) line[k] = 1000.0 - 2.75 * static_cast<double>(k);
    const std::vector<double> curve = smoothing_spline(line);
    ASSERT_EQ(curve.size(), n);
    for (size_t k = 0; k < n; ++k) EXPECT_NEAR(curve[k], line[k], 1e-9) << "n " << n << ", year " << k;
  }
}

TEST(SmoothingSpline, OwnWeightIsTheCurveOfAValueAlone) {
  for (size_t n : {size_t{1}, size_t{3}, size_t{4}, size_t{5}, size_t{12}, size_t{301}}) {
    for (size_t at : {size_t{0}, size_t{1}, n / 2, n - 2, n - 1}) {
      // For n = 1 the unsigned n - 2 wraps to a huge number, and this skips it along with index 1.
      // Positions repeated at small sizes do no harm.
      if (at >= n) continue;
      std::vector<double> unit(n, 0.0);
      unit[at] = 1.0;
      // The spline is linear in its values, so the curve at a lone 1 is the share that value has
      // in its own fit.
      EXPECT_NEAR(dating::own_weight(n, at), dating::smoothing_spline(unit)[at], 1e-12) << n << " " << at;
      EXPECT_NEAR(dating::own_weight(n, at, 10.0), dating::smoothing_spline(unit, 10.0)[at], 1e-12) << n << " " << at;
    }
  }
}

TEST(Detrend, DividesByTheCurve) {
  std::vector<double> values(120);
  for (size_t k = 0; k < values.size(); ++k) values[k] = 2.0 + std::sin(0.9 * static_cast<double>(k));
  const std::vector<double> curve = smoothing_spline(values);
  const dating::Detrended d = dating::detrend(values);
  EXPECT_FALSE(d.mean_curve);
  ASSERT_EQ(d.index.size(), values.size());
  for (size_t k = 0; k < values.size(); ++k) EXPECT_DOUBLE_EQ(d.index[k], values[k] / curve[k]);
}

TEST(Detrend, TakesTheMeanWhereTheCurveIsNotPositive) {
  // A step from thick rings to none pulls the spline below zero after it.
  std::vector<double> values(100, 0.0);
  for (size_t k = 0; k < 50; ++k) values[k] = 5.0;
  const std::vector<double> curve = smoothing_spline(values);
  // This makes sure the example really drives the curve below zero; otherwise the fallback would
  // not be exercised.
  ASSERT_LT(*std::min_element(curve.begin(), curve.end()), 0.0);
  const dating::Detrended d = dating::detrend(values);
  EXPECT_TRUE(d.mean_curve);
  // The mean is 50 * 5 / 100 = 2.5, so the index is 2 in the thick half and 0 after it.
  for (size_t k = 0; k < values.size(); ++k) EXPECT_DOUBLE_EQ(d.index[k], values[k] / 2.5);
}

TEST(Detrend, SeriesOfZerosHasAnIndexOfOne) {
  const dating::Detrended d = dating::detrend(std::vector<double>(30, 0.0));
  EXPECT_TRUE(d.mean_curve);
  // Here the mean is zero as well and cannot be a divisor, so the index is set to 1 throughout.
  EXPECT_EQ(d.index, std::vector<double>(30, 1.0));
}

}  // namespace

/*
 * Compares the mean depth, EPS and runs of thin years with values worked by hand, then tries the
 * inputs that leave no EPS.
 */
#include "dating/expressed_signal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ExpressedSignal, IsOfTheMeanDepthAndMarksTheYearsOfTooFewSeries) {
  // With rbar 0.3 EPS is 13 0.3 / 4.6 = 0.848 at 13 series and 4.2 / 4.9 = 0.857 at 14.
  const dating::SampleDepth depth{1900, {14, 14, 13, 20, 20, 0, 14, 1, 2, 30}};
  const dating::ExpressedSignal s = dating::expressed_signal(0.3, depth);
  EXPECT_DOUBLE_EQ(s.mean_depth, 128.0 / 10.0);
  ASSERT_TRUE(s.eps);
  EXPECT_DOUBLE_EQ(*s.eps, 12.8 * 0.3 / (1.0 + 11.8 * 0.3));
  ASSERT_EQ(s.below.size(), 3u);
  // The depth is 13 in 1902, 0 in 1905, and 1 and 2 in 1907 and 1908, which join in one run.
  const int32_t runs[][2] = {{1902, 1902}, {1905, 1905}, {1907, 1908}};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(s.below[k].first_year, runs[k][0]) << k;
    EXPECT_EQ(s.below[k].last_year, runs[k][1]) << k;
  }
  // At rbar -0.5 and n 3 the divisor 1 + 2 * -0.5 is 0, hence no value.
  const struct {
    double rbar, n;
    std::optional<double> eps;
  } known[] = {{0.5, 1.0, 0.5}, {0.2, 4.0, 0.8 / 1.6}, {0.0, 10.0, 0.0}, {-0.5, 3.0, std::nullopt}, {0.4, 0.0, 0.0}};
  for (const auto& k : known)
    EXPECT_EQ(dating::expressed_population_signal(k.rbar, k.n), k.eps) << k.rbar << " " << k.n;
  EXPECT_FALSE(dating::expressed_signal(0.3, {}).eps);
  const dating::ExpressedSignal without = dating::expressed_signal(std::nullopt, depth);
  EXPECT_DOUBLE_EQ(without.mean_depth, 12.8);
  EXPECT_FALSE(without.eps);
  EXPECT_TRUE(without.below.empty());
}

}  // namespace

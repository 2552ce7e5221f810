/*
 * Checks the descriptive figures of a ring series and the intercorrelation of a group against the
 * same quantities worked out in the test. A six-value series with two zero rings is small enough
 * to do by hand, and an autoregressive one shows that growth carried over between years is
 * detected. For the intercorrelation, the test rebuilds the master without each tree in turn and
 * computes Pearson's r itself.
 */
#include "dating/series_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dating/position_score.h"
#include "region.h"

namespace {

TEST(SeriesStatistics, AreThoseOfTheirDefinitions) {
  const std::vector<double> w{1.0, 2.0, 1.0, 0.0, 0.0, 3.0};
  // |2 (x_t - x_(t-1)) / (x_t + x_(t-1))|: 2/3, 2/3, 2, none for 0 and 0, 2.
  EXPECT_NEAR(dating::mean_sensitivity(w), (2.0 / 3 + 2.0 / 3 + 2.0 + 0.0 + 2.0) / 5, 1e-15);
  // Mean 7/6; deviations 1 - 7/6 = -1/6, 5/6, -1/6, -7/6, -7/6, 11/6.
  const double d[] = {-1.0 / 6, 5.0 / 6, -1.0 / 6, -7.0 / 6, -7.0 / 6, 11.0 / 6};
  double lagged = 0.0, squares = 0.0;
  // Six squares but only five lagged products go into the ratio, and neither sum is divided by its
  // own count.
  for (int t = 0; t < 6; ++t) {
    squares += d[t] * d[t];
    if (t < 5) lagged += d[t] * d[t + 1];
  }
  EXPECT_NEAR(dating::first_order_autocorrelation(w), lagged / squares, 1e-15);
  const dating::SeriesStatistics s = dating::series_statistics(w);
  EXPECT_NEAR(s.mean_width, 7.0 / 6, 1e-15);
  EXPECT_EQ(s.zero_rings, 2);
  EXPECT_EQ(s.ar_order, dating::prepare_series(0, w).order);
  // With fewer than two values there is no pair of neighbours, and the result is 0.0 instead of a
  // division by zero.
  for (const std::vector<double>& few : {std::vector<double>{}, std::vector<double>{2.0}}) {
    EXPECT_EQ(dating::mean_sensitivity(few), 0.0);
    EXPECT_EQ(dating::first_order_autocorrelation(few), 0.0);
  }
  // Equal widths have no variance, so the ratio would be 0 / 0; the defined answer is 0.0.
  EXPECT_EQ(dating::first_order_autocorrelation(std::vector<double>{2.0, 2.0, 2.0}), 0.0);
}

TEST(SeriesStatistics, ARTreeThatRemembersItsGrowthHasAnOrderAboveZero) {
  // Widths that carry half of each year's growth into the next.
  const std::vector<double> memory = dating_testing::autoregressive(91, 300, 0.6, 0.0);
  std::vector<double> widths;
  // The exponential keeps the widths above zero whatever the sign of x.
  for (double x : memory) widths.push_back(std::exp(0.3 * x));
  EXPECT_GE(dating::series_statistics(widths).ar_order, 1);
  EXPECT_GT(dating::series_statistics(widths).first_order_autocorrelation, 0.3);
}

// The spans are 1100-1299, 1150-1349 and 1250-1399, so even the first and last share the 50 years
// from 1250.
std::vector<dating::PreparedSeries> three_trees() {
  return {dating::prepare_series(1100, dating_testing::tree_widths(1100, 200, 92)),
          dating::prepare_series(1150, dating_testing::tree_widths(1150, 200, 93)),
          dating::prepare_series(1250, dating_testing::tree_widths(1250, 150, 94))};
}

TEST(SeriesStatistics, IntercorrelationIsTheMeanROfEachSeriesWithTheMasterOfTheOthers) {
  const std::vector<dating::PreparedSeries> trees = three_trees();
  const dating::Intercorrelation ic = dating::series_intercorrelation(trees);
  ASSERT_EQ(ic.r.size(), 3u);
  double sum = 0.0;
  for (size_t k = 0; k < 3; ++k) {
    std::vector<dating::PreparedSeries> others;
    for (size_t j = 0; j < 3; ++j) {
      if (j != k) others.push_back(trees[j]);
    }
    const dating::MeasurementMaster master(others);
    // Pearson's r over the years both have, written out.
    const dating::PreparedSeries& s = trees[k];
    std::vector<double> x, y;
    for (size_t i = 0; i < s.residuals.size(); ++i) {
      const int64_t m = int64_t{s.residual_first_year()} + static_cast<int64_t>(i) - master.master().first_year;
      // Without the first tree the master begins no earlier than 1150, so that tree's earlier
      // residuals give a negative m and are skipped. The test for m < 0 has to come before present
      // is indexed.
      if (m < 0 || m >= static_cast<int64_t>(master.master().values.size()) || !master.master().present[m]) continue;
      x.push_back(s.residuals[i]);
      y.push_back(master.master().values[m]);
    }
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
    mx /= x.size(), my /= y.size();
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i)
      sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx), syy += (y[i] - my) * (y[i] - my);
    ASSERT_TRUE(ic.r[k]) << k;
    EXPECT_NEAR(*ic.r[k], sxy / std::sqrt(sxx * syy), 1e-12) << k;
    sum += *ic.r[k];
  }
  ASSERT_TRUE(ic.mean);
  // The mean weighs the three series equally, however many years each shares with the others.
  EXPECT_NEAR(*ic.mean, sum / 3, 1e-15);
}

}  // namespace

/*
 * Compares the program's intercorrelation with the slow reference, series by series and in the
 * mean. One small collection and one of 60 trees go through both, so that different numbers of
 * values in a year are covered. A second test pins the highest autoregressive order for a given
 * length and shows that series without a usable figure get none and stay out of the mean.
 */
#include "dating/dplr_intercorrelation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "dplr_by_definition.h"
#include "region.h"

namespace {

using dating_testing::rho_by_definition;
using dating_testing::Values;

// A few trees of other spans, one with an absent ring and one with a tie.
std::vector<dating::ReadValues> few_trees() {
  std::vector<dating::ReadValues> series;
  const struct {
    int32_t first_year;
    size_t years;
    uint32_t seed;
  } trees[] = {{1200, 120, 31}, {1230, 90, 32}, {1190, 160, 33}, {1250, 70, 34}, {1210, 110, 35}, {1300, 40, 36}};
  for (const auto& t : trees)
    series.push_back({t.first_year, dating_testing::tree_widths(t.first_year, t.years, t.seed)});
  // Tree 2 starts in 1190, so its absent ring falls in 1230. The tie below makes the widths of
  // 1240 and 1241 equal in tree 1.
  series[2].values[40] = 0.0;
  series[1].values[10] = series[1].values[11];
  return series;
}

// Enough trees (up to 60 a year) that the years' masters are taken the quick way.
std::vector<dating::ReadValues> many_trees() {
  std::vector<dating::ReadValues> series;
  // Tree k spans 1200 + k to 1279 + 2k, so the years 1259 to 1279 have all 60 trees and those at
  // either end fewer.
  for (uint32_t k = 0; k < 60; ++k) {
    const auto first = static_cast<int32_t>(1200 + k);
    series.push_back({first, dating_testing::tree_widths(first, 80 + k, 300 + k)});
  }
  series[7].values[20] *= 9.0;  // a wild ring, beyond the weights of its year
  return series;
}

TEST(DplrIntercorrelation, IsTheMeanRhoOfTheDefinition) {
  for (const std::vector<dating::ReadValues>& series : {few_trees(), many_trees()}) {
    std::vector<size_t> orders;
    const std::vector<double> expected = rho_by_definition(series, orders);
    const dating::Intercorrelation got = dating::dplr_intercorrelation(series);
    ASSERT_EQ(got.r.size(), series.size());
    double sum = 0.0;
    for (size_t k = 0; k < series.size(); ++k) {
      ASSERT_TRUE(got.r[k]) << k;
      EXPECT_NEAR(*got.r[k], expected[k], 1e-12)
          << "series " << k << " of " << series.size() << ", AR order " << orders[k];
      sum += expected[k];
    }
    ASSERT_TRUE(got.mean);
    EXPECT_NEAR(*got.mean, sum / double(series.size()), 1e-12);
    // At least one series must choose an order above 3, or the agreement would say nothing about
    // the longer models.
    EXPECT_TRUE(std::any_of(orders.begin(), orders.end(), [](size_t p) { return p > 3; })) << "beyond dating's orders";
  }
}

TEST(DplrIntercorrelation, TheOrderRuleAndSeriesWithoutAFigure) {
  const struct {
    size_t n;
    int32_t most;
  } rule[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {9, 8}, {10, 9}, {11, 10}, {12, 10}, {99, 19}, {100, 20}, {1000, 30}};
  for (const auto& r : rule) EXPECT_EQ(dating::dplr_max_ar_order(r.n), r.most) << r.n;
  std::vector<dating::ReadValues> series{{1200, dating_testing::tree_widths(1200, 100, 41)},
                                         {1200, Values(100, 0.0)},
                                         {1200, Values(100, 1.5)},
                                         {1200, dating_testing::tree_widths(1200, 100, 42)}};
  const dating::Intercorrelation got = dating::dplr_intercorrelation(series);
  EXPECT_TRUE(got.r[0] && got.r[3]);
  EXPECT_FALSE(got.r[1]) << "mean width 0";
  EXPECT_FALSE(got.r[2]) << "no variation";
  // The divisor is 2, the number of series with a figure, not the 4 passed in.
  EXPECT_NEAR(*got.mean, (*got.r[0] + *got.r[3]) / 2.0, 1e-15);
  EXPECT_FALSE(dating::dplr_intercorrelation({}).mean);
}

}  // namespace

/*
 * Checks dating::residual_outliers by finding the outliers a second time from the prepared
 * residuals and comparing the two lists entry by entry. Two trees of the region carry one inflated
 * ring apiece, and a third series is constant. The expected list runs by series and then by year,
 * so the result has to come in that order too.
 */
#include "dating/residual_outliers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "region.h"

namespace {

TEST(ResidualOutliers, AreTheResidualsBeyondThreeOfTheSeriesOwnDeviations) {
  std::vector<double> wide = dating_testing::tree_widths(1200, 200, 71);
  wide[120] *= 4.0;  // a ring measured far too wide
  std::vector<double> other = dating_testing::tree_widths(1150, 150, 72);
  other[60] *= 3.5;
  const std::vector<dating::PreparedSeries> series{dating::prepare_series(1200, wide),
                                                   dating::prepare_series(1150, other),
                                                   dating::prepare_series(1100, std::vector<double>(80, 1.0))};
  // Counted out: each residual against its series' mean and (n - 1) deviation.
  std::vector<dating::ResidualOutlier> expected;
  // The constant third series is expected to give nothing; an outlier reported for it would fail
  // the size check below.
  for (size_t k = 0; k < 2; ++k) {
    const std::vector<double>& e = series[k].residuals;
    double mean = 0.0, squares = 0.0;
    for (double v : e) mean += v / double(e.size());
    for (double v : e) squares += (v - mean) * (v - mean);
    const double sd = std::sqrt(squares / double(e.size() - 1));
    for (size_t i = 0; i < e.size(); ++i) {
      if (std::fabs(e[i] - mean) > 3.0 * sd) {
        // Index i counts from the first residual, which can stand later than the first width.
        expected.push_back({k, series[k].residual_first_year() + int32_t(i), e[i], (e[i] - mean) / sd});
      }
    }
  }
  const std::vector<dating::ResidualOutlier> got = dating::residual_outliers(series);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(got[k].series, expected[k].series) << k;
    EXPECT_EQ(got[k].year, expected[k].year) << k;
    EXPECT_EQ(got[k].residual, expected[k].residual) << k;
    EXPECT_NEAR(got[k].deviations, expected[k].deviations, 1e-12) << k;
  }
  // An unlisted year gives 0.0, so a missed ring fails the comparison with 3. The planted years
  // are 1200 + 120 = 1320 and 1150 + 60 = 1210.
  const auto at = [&](size_t s, int32_t year) {
    for (const dating::ResidualOutlier& o : got) {
      if (o.series == s && o.year == year) return o.deviations;
    }
    return 0.0;
  };
  EXPECT_GT(at(0, 1320), 3.0) << "the wide ring";
  EXPECT_GT(at(1, 1210), 3.0) << "the other";
}

}  // namespace

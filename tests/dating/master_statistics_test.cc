/*
 * Builds an index chronology from four synthetic trees and checks chosen years against the
 * biweight of the trees standing in them. Sensitivity and autocorrelation are then compared with a
 * plain second calculation over that chronology, while the years and the depth are compared with
 * the master of the prepared series.
 */
#include "dating/master_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dating/biweight.h"
#include "region.h"

namespace {

// sens1 and AC1 written out over the years that have a value, pairs only of
// neighbours that both have one.
struct Written {
  double sensitivity, autocorrelation;
};

Written written_out(const dating::IndexChronology& c) {
  double sum = 0.0, pairs = 0.0, mean = 0.0, count = 0.0;
  for (size_t t = 0; t < c.values.size(); ++t) {
    if (c.present[t]) mean += c.values[t], ++count;
    // The test of t == 0 comes first because t - 1 would wrap round; a year after a gap forms no
    // pair.
    if (t == 0 || !c.present[t] || !c.present[t - 1]) continue;
    sum += std::fabs(c.values[t] - c.values[t - 1]) / ((c.values[t] + c.values[t - 1]) / 2.0), ++pairs;
  }
  mean /= count;
  double lagged = 0.0, squares = 0.0;
  for (size_t t = 0; t < c.values.size(); ++t) {
    if (!c.present[t]) continue;
    squares += (c.values[t] - mean) * (c.values[t] - mean);
    if (t + 1 < c.values.size() && c.present[t + 1]) lagged += (c.values[t] - mean) * (c.values[t + 1] - mean);
  }
  // The lagged sum has fewer terms than the squares, as the last year and a year before a gap have
  // no pair, and neither is divided by its count.
  return {sum / pairs, lagged / squares};
}

TEST(MasterStatistics, AreOfTheBiweightChronologyOfTheIndicesAndOfTheMastersYears) {
  // Three trees, then a gap of years without any, then one more.
  const std::vector<dating::ReadValues> trees{{1100, dating_testing::tree_widths(1100, 200, 92)},
                                              {1150, dating_testing::tree_widths(1150, 200, 93)},
                                              {1250, dating_testing::tree_widths(1250, 100, 94)},
                                              {1400, dating_testing::tree_widths(1400, 80, 95)}};
  std::vector<dating::SeriesIndex> indices;
  std::vector<dating::PreparedSeries> prepared;
  for (const dating::ReadValues& t : trees) {
    indices.push_back(dating::series_index(t));
    prepared.push_back(dating::prepare_series(t.first_year, t.values));
  }
  const dating::IndexChronology c = dating::index_chronology(indices);
  // The trees cover 1100-1299, 1150-1349, 1250-1349 and 1400-1479, so the span is 380 years with
  // 1350-1399 empty.
  ASSERT_EQ(c.first_year, 1100);
  ASSERT_EQ(c.values.size(), 380u);
  // One tree stands in 1100, two in 1160, three in 1275; the others are the edges of the gap and
  // the last year.
  for (int64_t year : {1100, 1160, 1275, 1349, 1350, 1399, 1400, 1479}) {
    std::vector<double> that_year;
    for (const dating::SeriesIndex& s : indices) {
      if (year >= s.first_year && year < s.end_year()) that_year.push_back(s.values[size_t(year - s.first_year)]);
    }
    EXPECT_EQ(c.present[size_t(year - 1100)], that_year.empty() ? 0 : 1) << year;
    EXPECT_EQ(c.values[size_t(year - 1100)], that_year.empty() ? 0.0 : dating::biweight_mean(that_year)) << year;
  }
  const dating::MasterStatistics m = dating::master_statistics(prepared, c);
  const Written w = written_out(c);
  EXPECT_NEAR(m.mean_sensitivity, w.sensitivity, 1e-14);
  EXPECT_NEAR(m.first_order_autocorrelation, w.autocorrelation, 1e-14);
  const dating::Master master = dating::MeasurementMaster(prepared).master();
  EXPECT_EQ(m.first_year, master.first_year);
  EXPECT_EQ(m.last_year, master.first_year + int32_t(master.values.size()) - 1);
  // Empty years inside the span are left out, so this can be less than last_year - first_year + 1.
  EXPECT_EQ(m.years_with_values, int32_t(std::count(master.present.begin(), master.present.end(), 1)));
  EXPECT_EQ(m.depth.series, dating::sample_depth(prepared).series);
}

}  // namespace

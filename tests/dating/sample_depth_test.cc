/*
 * Checks the two yearly counts of series, those with a width and those taking part in the master,
 * against a plain count over runs of years. The same four trees feed both: their raw spans give
 * the first count, and the residual spans of those that are not flat give the second. The second
 * must also cover exactly the years of a master built from the same prepared trees.
 */
#include "dating/sample_depth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dating/master.h"
#include "region.h"

namespace {

// Four trees: two overlapping, one that does not vary (a width every year,
// but no part in the master), and one after a gap of years without any.
std::vector<dating::ReadValues> four_trees() {
  return {{1100, dating_testing::tree_widths(1100, 200, 92)},
          {1150, dating_testing::tree_widths(1150, 200, 93)},
          {1120, std::vector<double>(60, 1.25)},
          {1400, dating_testing::tree_widths(1400, 80, 94)}};
}

// How many of the runs [first, first + count) hold `year`, counted out.
int32_t holding(const std::vector<std::pair<int64_t, int64_t>>& runs, int64_t year) {
  // The end is exclusive: a run {1100, 200} holds 1299 but not 1300.
  int32_t n = 0;
  for (const auto& [first, count] : runs) n += year >= first && year < first + count ? 1 : 0;
  return n;
}

TEST(SampleDepth, CountsTheSeriesWithAWidthAndThoseInTheMasterEachYear) {
  const std::vector<dating::ReadValues> trees = four_trees();
  std::vector<dating::PreparedSeries> prepared;
  std::vector<std::pair<int64_t, int64_t>> widths, residuals;
  for (const dating::ReadValues& t : trees) {
    prepared.push_back(dating::prepare_series(t.first_year, t.values));
    widths.push_back({t.first_year, static_cast<int64_t>(t.values.size())});
    const dating::PreparedSeries& p = prepared.back();
    // A flat series adds no residual run, so the constant tree of 1120-1179 counts among the
    // widths only.
    if (!p.flat) residuals.push_back({p.residual_first_year(), static_cast<int64_t>(p.residuals.size())});
  }
  ASSERT_TRUE(prepared[2].flat);
  // At least one order has to be above zero, or the widths and residuals would start alike and a
  // mix-up of the two starts would go unnoticed.
  ASSERT_GT(prepared[0].order + prepared[1].order + prepared[3].order, 0) << "the fixture prewhitens";
  // Both depths end in 1479, the last year of the tree from 1400 with 80 rings; only their first
  // years are worked out differently.
  const struct {
    const char* name;
    dating::SampleDepth depth;
    std::vector<std::pair<int64_t, int64_t>> runs;
    int64_t first, last;
  } ways[] = {
      {"with a width", dating::widths_depth(trees), widths, 1100, 1479},
      {"in the master", dating::sample_depth(prepared), residuals, prepared[0].residual_first_year(), 1479},
  };
  for (const auto& way : ways) {
    EXPECT_EQ(way.depth.first_year, way.first) << way.name;
    ASSERT_EQ(static_cast<int64_t>(way.depth.series.size()), way.last - way.first + 1) << way.name;
    for (size_t i = 0; i < way.depth.series.size(); ++i) {
      const int64_t year = way.depth.first_year + static_cast<int64_t>(i);
      EXPECT_EQ(way.depth.series[i], holding(way.runs, year)) << way.name << ", " << year;
    }
  }
  const dating::Master master = dating::MeasurementMaster(prepared).master();
  EXPECT_EQ(ways[1].depth.first_year, master.first_year) << "over the master's years";
  EXPECT_EQ(ways[1].depth.series.size(), master.values.size()) << "over the master's years";
  // The second tree ends in 1349 and the last starts in 1400, so 1360 must be present in the
  // vector with a count of 0.
  EXPECT_EQ(dating::widths_depth(trees).series[1360 - 1100], 0) << "the gap";
  EXPECT_TRUE(dating::widths_depth({}).series.empty());
  EXPECT_TRUE(dating::sample_depth({}).series.empty());
}

}  // namespace

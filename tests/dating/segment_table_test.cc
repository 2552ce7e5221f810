/*
 * Checks that a table of segment reports places each segment once, under the column of its exact
 * span of years, and adds no other cells. Four series are checked against the region's master, and
 * their reports become rows together with a null row for a series that was not checked. Cells are
 * compared with their segments first, then counted as a whole, and finally the order of the
 * columns is tested.
 */
#include "dating/segment_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "region.h"

namespace {

TEST(SegmentTable, HoldsEachSeriesSegmentsInTheirColumnsAndNothingElse) {
  // Series of other spans, one with a ring lost (flags), one too short for
  // any segment and one not checked; each with the closing segment its check gives.
  std::vector<double> lost = dating_testing::tree_widths(1100, 300, 61);
  lost.erase(lost.begin() + 150);
  // The third series, 1213-1322, supplies the irregular column: its last regular segment ends in
  // 1299, so 1273-1322 closes it. The fourth has 40 rings, fewer than the 50 of a segment.
  const std::vector<dating::PreparedSeries> series{
      dating::prepare_series(1101, lost), dating::prepare_series(1160, dating_testing::tree_widths(1160, 140, 62)),
      dating::prepare_series(1213, dating_testing::tree_widths(1213, 110, 63)),
      dating::prepare_series(1250, dating_testing::tree_widths(1250, 40, 64))};
  std::vector<dating::SegmentReport> reports;
  for (const dating::PreparedSeries& s : series) {
    reports.push_back(dating::check_segments_at(s, 0, dating_testing::region_master()));
  }
  // The rows point into reports, so that vector must be complete before this line and must not
  // grow afterwards.
  const std::vector<const dating::SegmentReport*> rows{&reports[0], &reports[1], &reports[2], &reports[3], nullptr};
  const dating::SegmentTable table = dating::segment_table(rows);
  ASSERT_EQ(table.rows.size(), 5u);
  int flagged = 0;
  size_t cells = 0;
  for (size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(table.rows[k].size(), table.columns.size());
    for (const dating::Segment& g : reports[k].segments) {
      size_t found = 0;
      for (size_t c = 0; c < table.columns.size(); ++c) {
        // Both ends have to match, because a column stands for a span and not just for a starting
        // year.
        if (table.columns[c].first_year != g.first_year || table.columns[c].last_year != g.last_year) continue;
        ++found;
        ASSERT_TRUE(table.rows[k][c]) << k << " " << g.first_year;
        EXPECT_EQ(table.rows[k][c]->r, g.r);
        EXPECT_EQ(table.rows[k][c]->flag_a, g.flag_a);
        EXPECT_EQ(table.rows[k][c]->flag_b, g.flag_b);
        EXPECT_EQ(table.rows[k][c]->best_lag, g.best_lag);
        EXPECT_EQ(table.columns[c].regular, g.first_year % 25 == 0) << g.first_year;
        flagged += g.flag_a || g.flag_b;
      }
      EXPECT_EQ(found, 1u) << "one column for each span of years";
    }
    for (const auto& cell : table.rows[k]) cells += cell ? 1 : 0;
  }
  // Finding each segment once does not rule out extra cells; an equal total does.
  EXPECT_EQ(cells, reports[0].segments.size() + reports[1].segments.size() + reports[2].segments.size());
  EXPECT_TRUE(reports[3].segments.empty());
  EXPECT_GT(flagged, 0) << "the lost ring shows";
  for (const auto& cell : table.rows[4]) EXPECT_FALSE(cell);
  // The strict comparison by first and then last year also rules out two columns for one span.
  for (size_t c = 1; c < table.columns.size(); ++c) {
    const auto& a = table.columns[c - 1];
    const auto& b = table.columns[c];
    EXPECT_TRUE(a.first_year < b.first_year || (a.first_year == b.first_year && a.last_year < b.last_year)) << c;
  }
  EXPECT_TRUE(std::any_of(table.columns.begin(), table.columns.end(), [](const auto& c) { return !c.regular; }));
}

}  // namespace

/*
 * Scores one series at single shifts with score_at() and holds each result against the entry for
 * the same position in the full scan by score_positions(), so that the two computations cannot
 * drift apart.
 */
#include "dating/position_score.h"

#include <gtest/gtest.h>

#include "dating/position_scan.h"
#include "region.h"

namespace {

TEST(PositionScore, IsTheScoreOfThatPositionInTheScanOfEveryPosition) {
  const dating::Master& master = dating_testing::region_master();
  const dating::PreparedSeries s = dating::prepare_series(1180, dating_testing::tree_widths(1200, 250, 81));
  const dating::PositionScores scan = dating::score_positions(s.residuals, master, 50);
  for (int32_t shift : {0, 20, -3, 400, -170}) {
    // The scan counts positions by the year of the first residual. A position before its first one
    // would wrap to a huge index, which the next assertion stops.
    const auto j = static_cast<size_t>(int64_t{s.residual_first_year()} + shift - scan.first_position);
    ASSERT_LT(j, scan.t.size()) << shift;
    const auto score = dating::score_at(s, shift, master, 50);
    ASSERT_TRUE(score) << shift;
    EXPECT_EQ(score->overlap, scan.overlap[j]) << shift;
    EXPECT_NEAR(score->r, scan.r[j], 1e-12) << shift;
    EXPECT_NEAR(score->t, scan.t[j], 1e-9) << shift;
  }
  // Moved by 600, the filed start of 1180 becomes 1780, past the master's last tree, which ends in
  // 1664.
  EXPECT_FALSE(dating::score_at(s, 600, master, 50)) << "fewer than 50 years in common";
}

}  // namespace

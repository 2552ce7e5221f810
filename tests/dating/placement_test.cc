/*
 * Checks the verdict, the position and the statistics that place_series() gives for series whose
 * true years are known. Most come through tree(), which grows a tree in the region's climate and
 * files it at a year the test chooses, so the expected shift is the true first year minus the
 * filed one. The verdicts covered are dated, ambiguous, no match and too short. The masters are
 * region_master(), a chronology with a repeated stretch, and a MeasurementMaster with one tree
 * taken out.
 */
#include "dating/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "region.h"

namespace {

using dating::DatingSettings;
using dating::Master;
using dating::MeasurementMaster;
using dating::Placement;
using dating::PreparedSeries;
using dating::Verdict;
using dating_testing::climate;
using dating_testing::kClimateStart;
using dating_testing::kClimateYears;
using dating_testing::region_master;
using dating_testing::ring_widths;

// A tree of the region grown from `first_year`, measured at `shown_first_year`.
PreparedSeries tree(int32_t first_year, size_t years, int32_t shown_first_year, uint32_t seed) {
  return dating::prepare_series(shown_first_year, dating_testing::tree_widths(first_year, years, seed));
}

TEST(Placement, SeriesMovedByKnownOffsetsAreFoundAtTheirYears) {
  struct Case {
    int32_t first_year;
    size_t years;
    int32_t moved_by;
  };
  const Case cases[] = {{1100, 120, 37}, {1350, 200, -250}, {1500, 80, 600}, {1000, 100, 0}, {1250, 60, -1}};
  // Seeds from 900 up keep clear of the 500 to 511 used for region_master(), so no series is dated
  // against itself.
  uint32_t seed = 900;
  for (const Case& c : cases) {
    const PreparedSeries s = tree(c.first_year, c.years, c.first_year + c.moved_by, seed++);
    const Placement p = dating::place_series(s, region_master());
    EXPECT_EQ(p.verdict, Verdict::dated) << "from " << c.first_year << ": t " << p.t << ", z " << p.z;
    EXPECT_EQ(p.best_first_year, c.first_year);
    EXPECT_EQ(p.best_last_year, c.first_year + static_cast<int32_t>(c.years) - 1);
    EXPECT_EQ(p.shift, -c.moved_by);
    // The common years begin at the first residual, moved back to its true year, or at the
    // master's first year, whichever is later. They end with the tree, as the last of these ends
    // in 1579.
    const int32_t common_first = std::max(s.residual_first_year() - c.moved_by, region_master().first_year);
    EXPECT_EQ(p.overlap, c.first_year + static_cast<int32_t>(c.years) - common_first);
    EXPECT_GT(p.r, 0.5);
    // Student's t of a correlation with overlap - 2 degrees of freedom, worked out again from the
    // r and overlap reported.
    EXPECT_NEAR(p.t, p.r * std::sqrt(p.overlap - 2.0) / std::sqrt(1.0 - p.r * p.r), 1e-9);
    EXPECT_TRUE(p.has_second);
    EXPECT_NE(p.second_first_year, p.best_first_year);
    EXPECT_GE(p.t - p.second_t, 2.0);
    EXPECT_TRUE(p.rivals.empty());
  }
}

TEST(Placement, SeriesOfAnotherRegionIsNoMatch) {
  // Drawn from another seed than climate(), so these trees share no signal with the master.
  const std::vector<double> elsewhere = dating_testing::normals(77, 200);
  for (uint32_t seed : {1u, 2u, 3u}) {
    const PreparedSeries s = dating::prepare_series(1300, ring_widths(elsewhere, 0, 150, seed));
    const Placement p = dating::place_series(s, region_master());
    EXPECT_EQ(p.verdict, Verdict::no_match) << "seed " << seed << ": t " << p.t << ", z " << p.z;
    // The best position is still reported; the verdict says that it is not good enough.
    EXPECT_TRUE(p.has_best);
  }
}

TEST(Placement, SeriesThatFitsTwoPlacesIsAmbiguous) {
  // A chronology whose years 1500-1599 repeat its years 1300-1399.
  std::vector<double> repeating = climate();
  // Index 0 is the year 1000. The series below takes 60 years from index 320, the climate of
  // 1320-1379, which this copy repeats at 1520-1579.
  for (size_t i = 0; i < 100; ++i) repeating[500 + i] = repeating[300 + i];
  std::vector<double> index(kClimateYears);
  for (size_t i = 0; i < kClimateYears; ++i) index[i] = std::exp(0.3 * repeating[i]);
  const Master m = dating::chronology_master(kClimateStart, index);
  const PreparedSeries s = dating::prepare_series(1800, ring_widths(repeating, 320, 60, 31));
  const Placement p = dating::place_series(s, m);
  ASSERT_EQ(p.verdict, Verdict::ambiguous) << "t " << p.t << ", second " << p.second_t;
  ASSERT_EQ(p.rivals.size(), 1u);
  // Either place may score best, so the test accepts both and then requires the other one to be
  // the only rival and the second best.
  const int32_t other = p.best_first_year == 1320 ? 1520 : 1320;
  EXPECT_TRUE(p.best_first_year == 1320 || p.best_first_year == 1520) << p.best_first_year;
  EXPECT_EQ(p.rivals[0].first_year, other);
  EXPECT_EQ(p.rivals[0].last_year, other + 59);
  EXPECT_EQ(p.rivals[0].t, p.second_t);
  EXPECT_EQ(p.second_first_year, other);
}

TEST(Placement, SeriesShorterThanTheOverlapIsTooShort) {
  const Placement p = dating::place_series(tree(1200, 40, 1200, 5), region_master());
  EXPECT_EQ(p.verdict, Verdict::too_short);
  EXPECT_FALSE(p.has_best);
  DatingSettings settings;
  settings.min_overlap = 30;
  // The same tree with nothing changed but the least overlap, which shows that its length alone
  // caused the verdict above.
  EXPECT_EQ(dating::place_series(tree(1200, 40, 1200, 5), region_master(), settings).verdict, Verdict::dated);
}

TEST(Placement, SeriesOfTheMasterIsDatedAgainstTheOthers) {
  // A file checked against itself: the master holds every tree at its true
  // years, and each tree, shown at 1100, is dated against the others.
  std::vector<PreparedSeries> at_true_years;
  for (int32_t k = 0; k < 6; ++k) at_true_years.push_back(tree(1100 + 40 * k, 150, 1100 + 40 * k, 40 + k));
  // without(k) goes by the place in this vector, so tree k has to be the k-th one pushed.
  const MeasurementMaster master(at_true_years);
  for (int32_t k = 0; k < 6; ++k) {
    // The same start and seed give the same widths as in the master; only the filed year differs.
    // Tree 3 grew from 1220, so it must be moved by 120.
    const PreparedSeries shown = tree(1100 + 40 * k, 150, 1100, 40 + k);
    const Placement p = dating::place_series(shown, master.without(static_cast<size_t>(k)));
    EXPECT_EQ(p.verdict, Verdict::dated) << "tree " << k;
    EXPECT_EQ(p.best_first_year, 1100 + 40 * k) << "tree " << k;
    EXPECT_EQ(p.shift, 40 * k) << "tree " << k;
    // A tree left in the master would be compared partly with its own values, which would push r
    // up.
    EXPECT_LT(p.r, 0.9) << "tree " << k << " met itself";
  }
}

}  // namespace

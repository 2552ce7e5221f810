/*
 * Checks which proposed mends are kept once the mended series is tested against the regional
 * master. A tree is grown or made of noise, the search proposes mends for it, and the acceptance
 * step either keeps them with a score or drops them. Noise must end without mends, while a planted
 * missing ring must keep its mend. The last test moves the thresholds to the exact scores of the
 * mended series.
 */
#include "dating/mend_acceptance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "dating/apply_mends.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/prepared_series.h"
#include "planted_tree.h"
#include "region.h"
#include "synthetic.h"

namespace {

using dating::MendKind;
using dating::MendSearch;
using dating_testing::region_master;
using dating_testing::searched;
using dating_testing::Tree;

// Grown from `first_year`, the ring of `lost` missing, its years then moved by `moved`.
Tree planted(int32_t first_year, size_t years, uint32_t seed, int32_t lost, int32_t moved = 0) {
  // The ring is removed before the years are moved, so `lost` is a year of the true calendar and
  // not of the shifted one.
  Tree tree = dating_testing::losing(dating_testing::grown(first_year, years, seed), lost);
  tree.first_year += moved;
  return tree;
}

// Widths that share nothing with the region: lognormal noise.
Tree noise(int32_t first_year, uint32_t seed) {
  Tree tree{first_year, dating_testing::normals(seed, 200)};
  // The exponential turns normal values, which can be negative, into positive widths.
  for (double& w : tree.widths) w = std::exp(0.4 * w);
  return tree;
}

dating::KeptMends kept(const Tree& tree, const MendSearch& search, const dating::DatingSettings& settings = {}) {
  return dating::keep_mends(search, tree.first_year, tree.widths, region_master(), settings);
}

// The series as the mends write it, made ready for dating.
dating::PreparedSeries mended(const Tree& tree, const MendSearch& search) {
  // The mends are applied to the tree's own years; any shift is left to the caller, which passes
  // it on when scoring.
  const dating::MendedSeries m = dating::apply_mends(tree.first_year, tree.widths, dating::mends_of(search));
  EXPECT_EQ(m.problem, dating::MendProblem::none);
  return dating::prepare_series(m.first_year, m.values);
}

TEST(MendAcceptance, SeriesOfNoiseKeepNoMendsThoughTheSearchProposesSome) {
  int proposed = 0;
  for (uint32_t k = 0; k < 60; ++k) {
    const Tree tree = noise(1050 + static_cast<int32_t>(k) * 7, 800 + k);
    const MendSearch search = searched(tree);
    proposed += !search.mends.empty();
    const dating::KeptMends result = kept(tree, search);
    EXPECT_TRUE(result.search.mends.empty()) << "seed " << 800 + k;
    // With the mends dropped, the last year is again that of the tree as measured, not one the
    // search proposed.
    EXPECT_EQ(result.search.last_year, tree.last_year());
    EXPECT_FALSE(result.score);
  }
  // Without at least one proposal the loop would pass without ever putting the acceptance rule to
  // work.
  EXPECT_GT(proposed, 0) << "no noise series tries the rule";
}

TEST(MendAcceptance, KeepsTheMendOfAPlantedErrorWithTheScoreOfTheSeriesAsItWritesIt) {
  struct Case {
    std::string name;
    Tree tree;
    // Years to add to the dates as given to reach the true ones: the second tree starts at 1150 +
    // 500 = 1650, and -500 takes it back to 1150.
    int32_t shift;
  };
  const Case cases[] = {
      {"where it stands", planted(1100, 300, 61, 1250), 0},
      {"its years 500 too late", planted(1150, 280, 65, 1300, 500), -500},
  };
  for (const Case& c : cases) {
    const MendSearch search = searched(c.tree);
    ASSERT_EQ(search.mends.size(), 1u) << c.name;
    const dating::KeptMends result = kept(c.tree, search);
    ASSERT_EQ(result.search.mends.size(), 1u) << c.name;
    EXPECT_EQ(result.search.mends[0].mend.kind, MendKind::insert) << c.name;
    // The year is held against the search's proposal, not the planted one: acceptance must pass a
    // mend on unchanged, wherever the search put it.
    EXPECT_EQ(result.search.mends[0].mend.year, search.mends[0].mend.year) << c.name;
    EXPECT_EQ(result.search.mends[0].shift, c.shift) << c.name;
    EXPECT_EQ(result.search.last_year, search.last_year) << c.name;
    const auto score = dating::score_at(mended(c.tree, search), c.shift, region_master(), dating::kLeastOverlap);
    ASSERT_TRUE(score && result.score) << c.name;
    // Exact equality holds the reported score to that of the mended series at its shift; a score
    // of the unmended widths would not do.
    EXPECT_EQ(result.score->t, score->t) << c.name;
    EXPECT_EQ(result.score->overlap, score->overlap) << c.name;
  }
}

// The rule at its edges where the series stands: the test of dating (its t
// and its z) asked of the series as the mends write it.
TEST(MendAcceptance, KeepsTheMendsJustUpToTheEdgeOfEachRule) {
  const Tree tree = planted(1100, 300, 61, 1250);
  const MendSearch search = searched(tree);
  // With nothing proposed, the two cases that expect no mends would pass without testing a
  // threshold.
  ASSERT_FALSE(search.mends.empty());
  const dating::Placement after = dating::place_series(mended(tree, search), region_master());
  const double above = std::numeric_limits<double>::infinity();
  struct Case {
    std::string name;
    double min_t;
    double min_z;
    bool kept;
  };
  // Both limits are inclusive: a score equal to the minimum passes, and the next larger double as
  // minimum refuses it. The other minimum is 0 in each case, so that a single rule decides.
  const Case cases[] = {
      {"min_t at t after", after.t, 0.0, true},
      {"min_t just above t after", std::nextafter(after.t, above), 0.0, false},
      {"min_z at z after", 0.0, after.z, true},
      {"min_z just above z after", 0.0, std::nextafter(after.z, above), false},
  };
  for (const Case& c : cases) {
    dating::DatingSettings settings;
    settings.min_t = c.min_t;
    settings.min_z = c.min_z;
    const dating::KeptMends result = kept(tree, search, settings);
    EXPECT_EQ(!result.search.mends.empty(), c.kept) << c.name;
    // A score is present exactly when the mends are kept, so callers can test either.
    EXPECT_EQ(result.score.has_value(), c.kept) << c.name;
  }
}

}  // namespace

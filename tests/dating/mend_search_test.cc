/*
 * Plants lost and false rings in synthetic trees whose true years are known, and checks that the
 * search finds each one, gives a window of years that holds it, and keeps the last ring at its
 * right year. A mend is named by its year in the file, while the shift and last year place the
 * series on the master's years. Other tests write the mends back to recover the tree, and confirm
 * that sound or undatable series get no mend.
 */
#include "dating/mend_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "dating/apply_mends.h"
#include "dating/placement.h"
#include "dating/position_score.h"
#include "planted_tree.h"
#include "region.h"

namespace {

using dating::FoundMend;
using dating::MendKind;
using dating::MendSearch;
using dating_testing::grown;
using dating_testing::losing;
using dating_testing::region_master;
using dating_testing::searched;
using dating_testing::splitting;
using dating_testing::Tree;
using dating_testing::tree_widths;

// True if a segment carries flag_b and fits best exactly one year early or late, as a ring too
// many or too few would make it; a flag with another lag does not count.
bool flagged_one_year_off(const dating::SegmentReport& report) {
  return std::any_of(report.segments.begin(), report.segments.end(),
                     [](const dating::Segment& s) { return s.flag_b && (s.best_lag == 1 || s.best_lag == -1); });
}

// The last mend of a series leaves no segment a year off; an earlier one may,
// where a later error remains.
void expect_found(const FoundMend& f, MendKind kind, int32_t year, const std::string& name, bool last = true) {
  EXPECT_EQ(f.mend.kind, kind) << name;
  // The error need only lie between look_first and look_last, as the mend may be proposed beside
  // it; the window must also hold the mend's own year.
  EXPECT_LE(f.look_first, year) << name << ": found at " << f.mend.year;
  EXPECT_GE(f.look_last, year) << name << ": found at " << f.mend.year;
  EXPECT_LE(f.look_first, f.mend.year) << name;
  EXPECT_GE(f.look_last, f.mend.year) << name;
  EXPECT_GE(f.t_after, f.t_before + dating::MendSettings{}.min_gain) << name;
  if (last) {
    EXPECT_FALSE(flagged_one_year_off(f.segments_after)) << name;
  }
}

TEST(MendSearch, FindsAPlantedErrorWithinTheYearsItGives) {
  struct Case {
    std::string name;
    Tree tree;
    MendKind kind;
    int32_t year;
  };
  // Even the errors near an end stand well inside: 1315 is 65 years after the start of b, 1330 is
  // 69 before the end of a. In the loop below, c is the case and hides the tree c.
  const Tree a = grown(1100, 300, 61), b = grown(1250, 240, 62), c = grown(1020, 400, 63);
  const Case cases[] = {
      {"a ring lost in the middle", losing(a, 1250), MendKind::insert, 1250},
      {"a ring lost near the end: the inner part fits a year early", losing(a, 1330), MendKind::insert, 1330},
      {"a ring lost near the start", losing(b, 1320), MendKind::insert, 1320},
      {"a false ring in the middle", splitting(a, 1240), MendKind::merge, 1240},
      {"a false ring near the end", splitting(c, 1340), MendKind::merge, 1340},
      {"a false ring near the start", splitting(b, 1315), MendKind::merge, 1315},
  };
  for (const Case& c : cases) {
    const MendSearch s = searched(c.tree);
    ASSERT_EQ(s.mends.size(), 1u) << c.name;
    expect_found(s.mends[0], c.kind, c.year, c.name);
    EXPECT_EQ(s.mends[0].shift, 0) << c.name;
    EXPECT_EQ(s.last_year, c.tree.last_year()) << c.name << ": the outer part fits where it stands";
  }
}

// Grown 1050-1449, the rings of 1330 and 1179 lost: the second, lost after
// the first, stands at 1180 in the file.
Tree losing_two() { return losing(losing(grown(1050, 400, 64), 1330), 1180); }

TEST(MendSearch, FindsTwoErrorsOfOneSeriesEachByItsYearInTheFile) {
  const Tree tree = losing_two();
  const MendSearch s = searched(tree);
  ASSERT_EQ(s.mends.size(), 2u);
  // The mends may come in either order of year, so they are told apart here; whichever is listed
  // second must leave no segment a year off.
  const bool earlier_first = s.mends[0].mend.year < s.mends[1].mend.year;
  expect_found(s.mends[earlier_first ? 0 : 1], MendKind::insert, 1180, "the earlier ring", !earlier_first);
  expect_found(s.mends[earlier_first ? 1 : 0], MendKind::insert, 1330, "the later ring", earlier_first);
  EXPECT_EQ(s.last_year, 1449);
}

TEST(MendSearch, ProposesNothingForACleanSeries) {
  struct Case {
    int32_t first_year;
    size_t years;
    uint32_t seed;
  };
  // The lengths run from 110 to 600 rings, so both short series and long ones with many years to
  // try are covered.
  const Case cases[] = {{1100, 300, 71}, {1000, 160, 72}, {1350, 340, 73}, {1200, 110, 74}, {1040, 600, 75}};
  for (const Case& c : cases) {
    const Tree tree = grown(c.first_year, c.years, c.seed);
    const MendSearch s = searched(tree);
    EXPECT_TRUE(s.mends.empty()) << "seed " << c.seed << ": " << (s.mends.empty() ? 0 : s.mends[0].mend.year);
    EXPECT_EQ(s.last_year, tree.last_year());
  }
}

TEST(MendSearch, MendsAFloatingSeriesWhereItsOuterPartFits) {
  // Grown 1150-1429 with the ring of 1300 lost, its years in the file 500 too late.
  Tree tree = losing(grown(1150, 280, 65), 1300);
  tree.first_year += 500;
  const MendSearch s = searched(tree);
  ASSERT_EQ(s.mends.size(), 1u);
  // The file has the error at 1300 + 500 = 1800; the shift of -500 puts the last ring, 1929 in the
  // file, at 1429.
  expect_found(s.mends[0], MendKind::insert, 1800, "named by its year in the file");
  EXPECT_EQ(s.mends[0].shift, -500);
  EXPECT_EQ(s.last_year, 1429);
}

TEST(MendSearch, ItsTAfterIsThatOfTheSeriesAsTheMendWritesIt) {
  const Tree tree = losing_two();
  const MendSearch s = searched(tree);
  ASSERT_FALSE(s.mends.empty());
  std::vector<dating::Mend> mends;
  // All the mends are applied together, because the last one's t_after is compared with the t of
  // the series with the earlier ones made too.
  for (const FoundMend& f : s.mends) mends.push_back(f.mend);
  const dating::MendedSeries mended = dating::apply_mends(tree.first_year, tree.widths, mends);
  ASSERT_EQ(mended.problem, dating::MendProblem::none);
  const auto score = dating::score_at(dating::prepare_series(mended.first_year, mended.values), 0, region_master());
  ASSERT_TRUE(score);
  EXPECT_NEAR(s.mends.back().t_after, score->t, 1e-9);
}

TEST(MendSearch, MendsAppliedGiveBackTheTrueSeries) {
  const Tree truth = grown(1050, 400, 66);
  struct Case {
    Tree planted;
    std::vector<dating::Mend> mends;
    std::vector<int32_t> lost_years;  // of the rings put in as 0
  };
  // A mend's year is that of the planted file, but lost_years are true years: with 1330 lost, the
  // rings before it stand a year late, so the one at 1180 in the file grew in 1179.
  const Case cases[] = {
      {losing(truth, 1200), {{MendKind::insert, 1200}}, {1200}},
      {splitting(truth, 1200), {{MendKind::merge, 1200}}, {}},
      // In the file the split ring stands a year early, so the ring lost from its year 1180 grew in 1181.
      {losing(splitting(truth, 1330), 1180), {{MendKind::merge, 1330}, {MendKind::insert, 1180}}, {1181}},
      {losing(losing(truth, 1330), 1180), {{MendKind::insert, 1330}, {MendKind::insert, 1180}}, {1179, 1330}},
  };
  for (const Case& c : cases) {
    const dating::MendedSeries mended = dating::apply_mends(c.planted.first_year, c.planted.widths, c.mends);
    ASSERT_EQ(mended.problem, dating::MendProblem::none);
    EXPECT_EQ(mended.first_year, truth.first_year);
    ASSERT_EQ(mended.values.size(), truth.widths.size());
    for (size_t i = 0; i < truth.widths.size(); ++i) {
      const int32_t year = truth.first_year + static_cast<int32_t>(i);
      const bool lost = std::find(c.lost_years.begin(), c.lost_years.end(), year) != c.lost_years.end();
      // Merged halves may differ from the whole by rounding, so the tolerance follows the width; a
      // ring put in must be 0.
      EXPECT_NEAR(mended.values[i], lost ? 0.0 : truth.widths[i], 1e-12 * truth.widths[i]) << i;
    }
  }
}

TEST(MendSearch, ProposesNothingForWhatCannotBeDated) {
  std::vector<double> with_nan = tree_widths(1100, 300, 68);
  with_nan[150] = std::numeric_limits<double>::quiet_NaN();
  // The cases hold pointers to this master, so it must outlive the loop.
  const dating::Master empty;
  struct Case {
    std::string name;
    std::vector<double> values;
    const dating::Master* master;
  };
  const Case cases[] = {
      {"no values", {}, &region_master()},
      {"one value", {1.0}, &region_master()},
      {"too short for a part either side", tree_widths(1100, 99, 69), &region_master()},
      {"all of width 0", std::vector<double>(300, 0.0), &region_master()},
      {"a value that is not a number", with_nan, &region_master()},
      {"no master", tree_widths(1100, 300, 70), &empty},
  };
  for (const Case& c : cases) {
    // A shift of -2000000000 puts the series far from the master, though 1100 - 2000000000 still
    // fits in int32_t.
    for (std::optional<int32_t> shift : {std::optional<int32_t>(), std::optional<int32_t>(-2000000000)}) {
      const MendSearch s = dating::search_mends(1100, c.values, *c.master, shift);
      EXPECT_TRUE(s.mends.empty()) << c.name;
    }
  }
}

}  // namespace

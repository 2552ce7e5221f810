// Series as archives hold them (negative values marking absent rings), the
// present year as a limit, and the placements that say more than a verdict.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "dating/leave_one_out.h"
#include "dating/placement.h"
#include "dating/prepared_series.h"
#include "region.h"

namespace {

using dating::Placement;
using dating::PreparedSeries;
using dating::Verdict;
using dating_testing::region_master;

TEST(ReadValues, NegativeValuesAreLeftOutAtTheEndsAndZeroInside) {
  struct Case {
    const char* name;
    std::vector<double> as_read;
    dating::ReadValues expected;
  };
  const Case cases[] = {
      {"none negative", {1.0, 2.0}, {1900, {1.0, 2.0}, 0, 0}},
      {"inside", {1.0, -999.0, -1.0, 2.0}, {1900, {1.0, 0.0, 0.0, 2.0}, 0, 0}},
      {"at both ends", {-999.0, -1.0, 2.0, -999.0, 3.0, -5.0}, {1902, {2.0, 0.0, 3.0}, 2, 1}},
      {"only negative", {-999.0, -999.0, -1.0}, {1903, {}, 3, 0}},
      {"none", {}, {1900, {}, 0, 0}},
  };
  for (const Case& c : cases) {
    const dating::ReadValues got = dating::read_values(1900, c.as_read);
    EXPECT_EQ(got.first_year, c.expected.first_year) << c.name;
    EXPECT_EQ(got.values, c.expected.values) << c.name;
    EXPECT_EQ(got.left_out_before, c.expected.left_out_before) << c.name;
    EXPECT_EQ(got.left_out_after, c.expected.left_out_after) << c.name;
  }
}

TEST(ReadValues, AChronologyMasterBeginsAtItsFirstValue) {
  std::vector<double> index = dating_testing::tree_widths(1100, 200, 67);
  const dating::Master plain = dating::chronology_master(1102, std::vector<double>(index.begin() + 2, index.end() - 1));
  index[0] = index[1] = index[199] = -999.0;
  const dating::Master marked = dating::chronology_master(1100, index);
  EXPECT_EQ(marked.first_year, plain.first_year);
  EXPECT_EQ(marked.values, plain.values);
}

// A tree of 1300-1449 moved 40 years late in its file, with -999 marks: it is
// found at its own years, and the years of the placement are those of the
// series as read, marks and all, moved by the shift.
TEST(ReadValues, MarkedSeriesArePlacedByTheYearsThatHaveValues) {
  struct Case {
    const char* name;
    std::vector<size_t> marked;  // indices of values read as -999
  };
  const Case cases[] = {
      {"inside", {70, 71, 100}},
      {"at the start", {0, 1, 2, 3, 4}},
      {"at the end", {143, 144, 145, 146, 147, 148, 149}},
      {"at both ends and inside", {0, 1, 60, 148, 149}},
  };
  for (const Case& c : cases) {
    std::vector<double> widths = dating_testing::tree_widths(1300, 150, 61);
    for (size_t i : c.marked) widths[i] = -999.0;
    const PreparedSeries s = dating::prepare_read_series(1340, widths);
    const Placement p = dating::place_series(s, region_master());
    EXPECT_EQ(p.verdict, Verdict::dated) << c.name << ": t " << p.t << ", z " << p.z;
    EXPECT_EQ(p.shift, -40) << c.name;
    EXPECT_EQ(p.best_first_year, 1300) << c.name;
    EXPECT_EQ(p.best_last_year, 1340 + 149 - 40) << c.name;
    EXPECT_FALSE(p.identical) << c.name;
  }
  const Placement nothing =
      dating::place_series(dating::prepare_read_series(1340, std::vector<double>(150, -999.0)), region_master());
  EXPECT_EQ(nothing.verdict, Verdict::too_short);
}

// The tree of 1500-1579, filed 150 years early: its best position ends in
// 1579, which a present year before it rules out.
TEST(Placement, NoPositionEndsAfterTheLatestYear) {
  const PreparedSeries s = dating::prepare_series(1350, dating_testing::tree_widths(1500, 80, 62));
  dating::DatingSettings settings;
  settings.latest_year = 1579;
  const Placement now = dating::place_series(s, region_master(), settings);
  EXPECT_EQ(now.verdict, Verdict::dated);
  EXPECT_EQ(now.best_last_year, 1579);
  settings.latest_year = 1578;
  const Placement before = dating::place_series(s, region_master(), settings);
  EXPECT_NE(before.verdict, Verdict::dated);
  EXPECT_LE(before.best_last_year, 1578);
  EXPECT_LT(before.positions_scored, now.positions_scored);
}

TEST(Placement, TheMastersOwnValuesAreIdentical) {
  const std::vector<double> index = dating_testing::tree_widths(1100, 300, 63);
  const Placement p = dating::place_series(dating::prepare_series(1100, index), dating::chronology_master(1100, index));
  EXPECT_EQ(p.verdict, Verdict::dated);
  EXPECT_TRUE(p.identical);
  EXPECT_EQ(p.shift, 0);
}

// A master of one series has nothing left without it: that is not a series too short.
TEST(Placement, NoMasterLeftIsToldApartFromTooShort) {
  const std::vector<PreparedSeries> one = {dating::prepare_series(1200, dating_testing::tree_widths(1200, 100, 64))};
  dating::LeaveOneOut masters(one);
  const size_t itself[] = {0};
  const Placement alone = dating::place_series(one[0], masters.without(itself));
  EXPECT_EQ(alone.verdict, Verdict::too_short);
  EXPECT_TRUE(alone.no_master);
  const Placement short_one =
      dating::place_series(dating::prepare_series(1200, dating_testing::tree_widths(1200, 30, 65)), region_master());
  EXPECT_EQ(short_one.verdict, Verdict::too_short);
  EXPECT_FALSE(short_one.no_master);
}

// Overlaps asked below the least are raised to it.
TEST(Placement, TheLeastOverlapHolds) {
  dating::DatingSettings settings;
  settings.min_overlap = 5;
  EXPECT_EQ(dating::least_overlap(settings), dating::kLeastOverlap);
  const std::vector<double> widths = dating_testing::tree_widths(1200, dating::kLeastOverlap - 1, 66);
  EXPECT_EQ(dating::place_series(dating::prepare_series(1200, widths), region_master(), settings).verdict,
            Verdict::too_short);
}

}  // namespace

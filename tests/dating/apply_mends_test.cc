/*
 * Pins down what apply_mends gives back for accepted and for refused mends, mostly on a series of
 * five rings, 1901-1905. The first two tests work on the values alone; the third adds a file's
 * integer fields, which can refuse a merge that the values would allow; the last reads the record
 * kept of each mend applied. The cases stand in tables, and the checks in the loops carry the case
 * name, so a failure tells which row broke.
 */
#include "dating/apply_mends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dating::AppliedMend;
using dating::apply_mends;
using dating::FileFields;
using dating::Mend;
using dating::MendedSeries;
using dating::MendKind;
using dating::MendProblem;

constexpr auto kInsert = MendKind::insert;
constexpr auto kMerge = MendKind::merge;

// Values 1, 2, 3, ... from 1901.
std::vector<double> counting(size_t n) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i + 1);
  return v;
}

// The last year stays fixed and the rings up to the mend's year shift. Inserting at 1903 moves the
// rings 1 2 3 back to 1900-1902 and puts a 0 at 1903; merging at 1903 adds the ring of 1902 to it,
// 2 + 3 = 5, and moves the 1 of 1901 up to 1902.
TEST(ApplyMends, MovesTheRingsOfTheYearAndBeforeAndKeepsTheLastYear) {
  struct Case {
    std::string name;
    std::vector<Mend> mends;
    int32_t first_year;
    std::vector<double> values;
  };
  // The series 1 2 3 4 5 of 1901-1905.
  const Case cases[] = {
      {"insert inside", {{kInsert, 1903}}, 1900, {1, 2, 3, 0, 4, 5}},
      {"insert at the first year", {{kInsert, 1901}}, 1900, {1, 0, 2, 3, 4, 5}},
      {"insert at the last year", {{kInsert, 1905}}, 1900, {1, 2, 3, 4, 5, 0}},
      {"merge inside", {{kMerge, 1903}}, 1902, {1, 5, 4, 5}},
      {"merge at the last year", {{kMerge, 1905}}, 1902, {1, 2, 3, 9}},
      {"two, given latest first", {{kMerge, 1905}, {kInsert, 1902}}, 1901, {1, 2, 0, 3, 9}},
      {"two, given earliest first", {{kInsert, 1902}, {kMerge, 1905}}, 1901, {1, 2, 0, 3, 9}},
      {"a merge and an insert that undo each other", {{kInsert, 1902}, {kMerge, 1903}}, 1901, {1, 2, 3, 4, 5}},
      {"none", {}, 1901, {1, 2, 3, 4, 5}},
  };
  // The two rows with the same pair of mends must agree whichever is given first. They expect the
  // earlier year to be worked first: merging 1905 before inserting at 1902 would give 1 0 2 3 9
  // instead of 1 2 0 3 9.
  for (const Case& c : cases) {
    const MendedSeries m = apply_mends(1901, counting(5), c.mends);
    EXPECT_EQ(m.problem, MendProblem::none) << c.name;
    EXPECT_EQ(m.first_year, c.first_year) << c.name;
    EXPECT_EQ(m.values, c.values) << c.name;
  }
}

TEST(ApplyMends, RefusesAMendThatCannotBeAppliedAndNamesIt) {
  std::vector<double> with_negative = counting(5);
  // One negative value serves two rows: a merge at 1904 takes it in from the year before, and a
  // merge at 1903 has it at its own year.
  with_negative[2] = -999.0;  // 1903
  struct Case {
    std::string name;
    std::vector<double> values;
    std::vector<Mend> mends;
    MendProblem problem;
    // Index into `mends` as given, not in order of year: where 1904 stands at 0 and again at 2,
    // the repeat at 2 is the one named.
    size_t failed;
  };
  const Case cases[] = {
      {"insert before the series", counting(5), {{kInsert, 1900}}, MendProblem::year_outside, 0},
      {"merge after the series", counting(5), {{kInsert, 1902}, {kMerge, 1906}}, MendProblem::year_outside, 1},
      {"merge at the first year", counting(5), {{kMerge, 1901}}, MendProblem::merge_at_first_year, 0},
      {"merge onto a negative value", with_negative, {{kMerge, 1904}}, MendProblem::merge_of_negative, 0},
      {"merge of a negative value", with_negative, {{kMerge, 1903}}, MendProblem::merge_of_negative, 0},
      {"past the most values", counting(dating::kMostMendedValues), {{kInsert, 1950}}, MendProblem::too_many_values, 0},
      {"one year twice",
       counting(5),
       {{kMerge, 1904}, {kInsert, 1902}, {kInsert, 1904}},
       MendProblem::year_repeated,
       2},
  };
  // A refusal is all or nothing. In the row that fails on 1906 the insert at 1902 could be applied
  // by itself, yet the first year and the values must come back unchanged.
  for (const Case& c : cases) {
    const MendedSeries m = apply_mends(1901, c.values, c.mends);
    EXPECT_EQ(m.problem, c.problem) << c.name;
    EXPECT_EQ(m.failed_mend, c.failed) << c.name;
    EXPECT_EQ(m.first_year, 1901) << c.name;
    EXPECT_EQ(m.values, c.values) << c.name << ": the series is given back as it was";
  }
  // A merge takes a series at the most values back within them.
  EXPECT_EQ(apply_mends(1901, counting(dating::kMostMendedValues + 1), std::vector<Mend>{{kMerge, 1950}}).problem,
            MendProblem::none);
}

// A file that holds its values in hundredths, in fields of six columns.
FileFields in_hundredths(const std::vector<int64_t>& fields) { return {fields, 999, 999999}; }

// The sums are judged on the file's fields, not on the values passed beside them: the merge at
// 1902 is refused for 400 + 599 = 999, though the values there add up to 1 + 2 = 3.
TEST(ApplyMends, AFileRefusesAMergeWhoseSumItCannotHold) {
  struct Case {
    std::string name;
    std::vector<int64_t> fields;  // of 1901-1905
    std::vector<Mend> mends;
    MendProblem problem;
    size_t failed;
    // The refused sum in the file's units; 0 where the refusal is not about a sum.
    int64_t sum;
  };
  const std::vector<int64_t> marker_pair{400, 599, 3, 4, 5};  // 400 + 599 is the end marker
  // Sums build up from the earliest year on: 400 + 299 = 699 is allowed, then 699 + 300 = 999 is
  // refused at the second merge. Where two merges both fail, the earlier year is named, even if
  // given second. A year outside the series is named ahead of a refused sum, whatever the order of
  // the years.
  const Case cases[] = {
      {"a sum that is the end marker", marker_pair, {{kMerge, 1902}}, MendProblem::merge_is_end_marker, 0, 999},
      {"a sum wider than a field", {1, 999999, 3, 4, 5}, {{kMerge, 1902}}, MendProblem::merge_too_wide, 0, 1000000},
      {"the widest field", {1, 999998, 3, 4, 5}, {{kMerge, 1902}}, MendProblem::none, 0, 0},
      {"a ring made one taken in by the next merge",
       {400, 299, 300, 4, 5},
       {{kMerge, 1902}, {kMerge, 1903}},
       MendProblem::merge_is_end_marker,
       1,
       999},
      {"the earliest of two",
       {1, 999999, 400, 599, 5},
       {{kMerge, 1904}, {kMerge, 1902}},
       MendProblem::merge_too_wide,
       1,
       1000000},
      {"a wrong mend named before", marker_pair, {{kMerge, 1902}, {kInsert, 1950}}, MendProblem::year_outside, 1, 0},
  };
  for (const Case& c : cases) {
    const MendedSeries m = apply_mends(1901, counting(5), c.mends, in_hundredths(c.fields));
    EXPECT_EQ(m.problem, c.problem) << c.name;
    // The checks below describe a refusal; an accepted merge changes the values and has an entry
    // in `applied`.
    if (c.problem == MendProblem::none) continue;
    EXPECT_EQ(m.failed_mend, c.failed) << c.name;
    EXPECT_EQ(m.refused_sum, c.sum) << c.name;
    EXPECT_EQ(m.values, counting(5)) << c.name << ": the series is given back as it was";
    EXPECT_TRUE(m.applied.empty()) << c.name;
  }
}

TEST(ApplyMends, GivesEachMendAppliedWithTheYearsAroundItAndTheRingItMade) {
  const std::vector<int64_t> fields{100, 200, 300, 400, 500};
  const MendedSeries m =
      apply_mends(1901, counting(5), std::vector<Mend>{{kMerge, 1905}, {kInsert, 1902}}, in_hundredths(fields));
  ASSERT_EQ(m.problem, MendProblem::none);
  EXPECT_EQ(m.values, (std::vector<double>{1, 2, 0, 3, 9}));
  // Flattens an entry into one list of numbers, so that a single comparison covers every field and
  // a failure prints them together.
  const auto as_tuple = [](const AppliedMend& a) {
    return std::vector<int64_t>{
        static_cast<int64_t>(a.mend), a.first_before, a.last_before, a.first_after, a.last_after,
        static_cast<int64_t>(a.ring), a.field};
  };
  // Stops the test on a wrong size, because the entries are indexed next. In each, the ring is an
  // index from the first year after the mend: 1900 + 2 = 1902 for the insert, 1901 + 4 = 1905 for
  // the merge, whose field is 400 + 500 = 900.
  ASSERT_EQ(m.applied.size(), 2u);
  // The insert of 1902, the earlier, first: the ring put in stands at 1902 with width 0.
  EXPECT_EQ(as_tuple(m.applied[0]), (std::vector<int64_t>{1, 1901, 1905, 1900, 1905, 2, 0}));
  // Then the merge of 1904 and 1905, one ring of 1905 that holds their sum.
  EXPECT_EQ(as_tuple(m.applied[1]), (std::vector<int64_t>{0, 1900, 1905, 1901, 1905, 4, 900}));
  // Without a file's fields the same mends are applied alike.
  EXPECT_EQ(apply_mends(1901, counting(5), std::vector<Mend>{{kMerge, 1905}, {kInsert, 1902}}).values, m.values);
}

}  // namespace

/*
 * Runs lists of mends over the short series 1 2 3 4 5 and checks the first year, the values and
 * the problem that come back. An insert writes a zero and a merge adds two neighbouring rings.
 * Either way the last year stays put, so the first year moves one back for an insert and one on
 * for a merge. The second test covers refusals, where the position of the failing mend is reported
 * too.
 */
#include "dating/apply_mends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dating::apply_mends;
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

// An insert at 1903 gives that year the zero and moves 1 2 3 to 1900-1902. A merge at 1903 adds
// the 2 of 1902 to the 3, and the 1 moves to 1902. With two mends the years are those of the
// series as given: a merge at 1905 followed by an insert at 1902 in the already moved years would
// give 1 0 2 3 9, not 1 2 0 3 9.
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
  for (const Case& c : cases) {
    const MendedSeries m = apply_mends(1901, counting(5), c.mends);
    EXPECT_EQ(m.problem, MendProblem::none) << c.name;
    EXPECT_EQ(m.first_year, c.first_year) << c.name;
    EXPECT_EQ(m.values, c.values) << c.name;
  }
}

TEST(ApplyMends, RefusesAMendThatCannotBeAppliedAndNamesIt) {
  std::vector<double> with_negative = counting(5);
  with_negative[2] = -999.0;  // 1903
  struct Case {
    std::string name;
    std::vector<double> values;
    std::vector<Mend> mends;
    MendProblem problem;
    // Position in the list as the caller gave it, counted from 0; for a repeated year it is that
    // of the later entry.
    size_t failed;
  };
  const Case cases[] = {
      {"insert before the series", counting(5), {{kInsert, 1900}}, MendProblem::year_outside, 0},
      {"merge after the series", counting(5), {{kInsert, 1902}, {kMerge, 1906}}, MendProblem::year_outside, 1},
      {"merge at the first year", counting(5), {{kMerge, 1901}}, MendProblem::merge_at_first_year, 0},
      {"merge onto a negative value", with_negative, {{kMerge, 1904}}, MendProblem::merge_of_negative, 0},
      {"merge of a negative value", with_negative, {{kMerge, 1903}}, MendProblem::merge_of_negative, 0},
      {"past the most values", counting(dating::kMostMendedValues), {{kInsert, 1950}}, MendProblem::too_many_values, 0},
      {"one year twice", counting(5), {{kMerge, 1904}, {kInsert, 1902}, {kInsert, 1904}},
       MendProblem::year_repeated, 2},
  };
  for (const Case& c : cases) {
    const MendedSeries m = apply_mends(1901, c.values, c.mends);
    EXPECT_EQ(m.problem, c.problem) << c.name;
    EXPECT_EQ(m.failed_mend, c.failed) << c.name;
    EXPECT_EQ(m.first_year, 1901) << c.name;
    // Nothing is applied in part: in the merge after the series the insert of 1902 is valid by
    // itself, yet the values come back without its zero.
    EXPECT_EQ(m.values, c.values) << c.name << ": the series is given back as it was";
  }
  // A merge takes a series at the most values back within them.
  EXPECT_EQ(apply_mends(1901, counting(dating::kMostMendedValues + 1), std::vector<Mend>{{kMerge, 1950}}).problem,
            MendProblem::none);
}

}  // namespace

// Too little data, or data without anything to date by: never a crash, and
// every number a report prints is finite.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "dating/placement.h"
#include "dating/segment_check.h"
#include "region.h"

namespace {

using dating::Master;
using dating::Placement;
using dating::Verdict;

// The length is the caller's choice and no year is missing. With 300 years the master spans
// 1000-1299 and encloses a series shown at 1200-1299, so too little overlap cannot be the reason
// that series finds no match.
Master constant_master(size_t years) {
  Master m;
  m.first_year = 1000;
  m.values.assign(years, 0.25);
  m.present.assign(years, 1);
  return m;
}

struct ScantCase {
  const char* name;
  int32_t first_year;
  std::vector<double> values;
  Master master;
  Verdict verdict;
};

std::vector<ScantCase> scant_cases() {
  const double inf = std::numeric_limits<double>::infinity();
  const Master& region = dating_testing::region_master();
  std::vector<double> with_nan = dating_testing::tree_widths(1200, 100, 3);
  with_nan[40] = std::nan("");
  std::vector<double> with_inf = dating_testing::tree_widths(1200, 100, 3);
  with_inf[0] = inf;
  const int32_t far_back = std::numeric_limits<int32_t>::min() + 5;
  // The verdict follows from the years that can be compared, not from the length of the series
  // alone: 100 rings against a master of 45 years are still too_short. The no_match rows have
  // length enough, but the series or the master does not vary, or a value is not finite.
  return {
      {"no values", 1200, {}, region, Verdict::too_short},
      {"one value", 1200, {1.3}, region, Verdict::too_short},
      {"all equal", 1200, std::vector<double>(100, 0.8), region, Verdict::no_match},
      {"zeros", 1200, std::vector<double>(100, 0.0), region, Verdict::no_match},
      {"a value that is not a number", 1200, with_nan, region, Verdict::no_match},
      {"an infinite value", 1200, with_inf, region, Verdict::no_match},
      {"master shorter than the overlap", 1200, dating_testing::tree_widths(1200, 100, 3),
       dating::chronology_master(1200, dating_testing::tree_widths(1200, 45, 4)), Verdict::too_short},
      {"empty master", 1200, dating_testing::tree_widths(1200, 100, 3), Master{}, Verdict::too_short},
      {"master without variation", 1200, dating_testing::tree_widths(1200, 100, 3), constant_master(300),
       Verdict::no_match},
      {"fifty values, fewer residuals", 1200, dating_testing::tree_widths(1200, 50, 11), region, Verdict::too_short},
      {"shown at the earliest years", far_back, dating_testing::tree_widths(1200, 100, 3), region, Verdict::dated},
  };
}

void expect_finite(const Placement& p, const char* name) {
  for (double v : {p.r, p.t, p.z, p.second_t}) EXPECT_TRUE(std::isfinite(v)) << name;
  for (const dating::Rival& rival : p.rivals) EXPECT_TRUE(std::isfinite(rival.t)) << name;
}

TEST(ScantData, VerdictsAndFiniteNumbers) {
  for (const ScantCase& c : scant_cases()) {
    const dating::PreparedSeries s = dating::prepare_series(c.first_year, c.values);
    // An assertion here ends the test at the first bad residual, because the placement and the
    // segments below are both computed from these residuals.
    for (double r : s.residuals) ASSERT_TRUE(std::isfinite(r)) << c.name;
    const Placement p = dating::place_series(s, c.master);
    EXPECT_EQ(p.verdict, c.verdict) << c.name;
    expect_finite(p, c.name);
    // The loop names the member of the returned report directly, which keeps the temporary report
    // alive until the loop ends. Reaching the segments through a function that returns a reference
    // would not do so under the rules before C++23.
    for (const dating::Segment& seg : dating::check_segments(s, c.master).segments) {
      EXPECT_TRUE(std::isfinite(seg.r) && std::isfinite(seg.best_lag_r)) << c.name;
      for (const dating::LaggedR& l : seg.lags) EXPECT_TRUE(std::isfinite(l.r)) << c.name;
    }
  }
}

TEST(ScantData, ASeriesWithoutVariationIsFlatAndScoresNowhere) {
  // Flatness has to be recognised at any scale. At 0.0 the mean is zero too, so dividing by it
  // cannot be the way to find out.
  for (double level : {0.0, 0.8, 1e-30, 1e30}) {
    const dating::PreparedSeries s = dating::prepare_series(1200, std::vector<double>(100, level));
    EXPECT_TRUE(s.flat) << level;
    const Placement p = dating::place_series(s, dating_testing::region_master());
    EXPECT_EQ(p.positions_scored, 0) << level;
    EXPECT_FALSE(p.has_best) << level;
  }
}

TEST(ScantData, ShownAtTheEarliestYearsTheShiftWraps) {
  const int32_t far_back = std::numeric_limits<int32_t>::min() + 5;
  const Placement p = dating::place_series(dating::prepare_series(far_back, dating_testing::tree_widths(1200, 100, 3)),
                                           dating_testing::region_master());
  ASSERT_EQ(p.best_first_year, 1200);
  // The true difference is 1200 + 2147483643 = 2147484843, which is above the int32_t maximum of
  // 2147483647. Signed subtraction would overflow, which is undefined, so the expected value is
  // formed in uint32_t, where it wraps, and converts to -2147482453.
  EXPECT_EQ(p.shift, static_cast<int32_t>(static_cast<uint32_t>(1200) - static_cast<uint32_t>(far_back)));
}

}  // namespace

/*
 * Checks Spearman's rho, and the dating steps that can use it in place of Pearson's r, against
 * ranks counted out value by value. The expected figure comes from counted_ranks fed into a
 * written-out Pearson formula, which stays right when values are tied. The same pairs are then
 * followed through the score of one position, the scan of all positions, the placement and the
 * segment check, which have to agree with it. The last test puts gaps and ties under the scan.
 */
#include "dating/rank_correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "dating/correlation_choice.h"
#include "dating/placement.h"
#include "dating/position_scan.h"
#include "dating/position_score.h"
#include "dating/segment_check.h"
#include "region.h"

namespace {

using dating::Correlation;

// The rank of each value counted out: one for each value below it, and the
// middle of the places it shares with its equals.
std::vector<double> counted_ranks(const std::vector<double>& v) {
  std::vector<double> ranks;
  for (double a : v) {
    double below = 0.0, equal = 0.0;
    for (double b : v) {
      below += b < a ? 1.0 : 0.0;
      equal += b == a ? 1.0 : 0.0;
    }
    // `equal` counts the value itself, so a value without equals gets below + 1. In {1, 3, 3, 8}
    // each 3 has one value below and two equal: 1 + 3 / 2 = 2.5, the middle of places 2 and 3.
    ranks.push_back(below + (equal + 1.0) / 2.0);
  }
  return ranks;
}

// Pearson's r written out, of the ranks counted out.
double rho_by_definition(const std::vector<double>& x, const std::vector<double>& y) {
  const std::vector<double> a = counted_ranks(x), b = counted_ranks(y);
  const double n = static_cast<double>(a.size());
  double ma = 0.0, mb = 0.0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
  double sab = 0.0, saa = 0.0, sbb = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  // Both sides need at least two different values, or the divisor is zero.
  return sab / std::sqrt(saa * sbb);
}

TEST(RankCorrelation, TiedValuesShareTheMeanOfTheirRanks) {
  const struct {
    std::vector<double> values, ranks;
  } cases[] = {
      {{1, 3, 3, 8}, {1, 2.5, 2.5, 4}},
      {{5, 5, 5}, {2, 2, 2}},
      {{0.2, -1, 0.2, 7, -1, 0.2}, {4, 1.5, 4, 6, 1.5, 4}},
      {{2, 1}, {2, 1}},
      {{}, {}},
  };
  // Exact comparison works because average ranks are whole or half numbers, which a double holds
  // exactly. In the third case the three 0.2s take places 3, 4 and 5 and so share 4.
  for (const auto& c : cases) EXPECT_EQ(dating::average_ranks(c.values), c.ranks);
}

TEST(RankCorrelation, IsPearsonsROfTheAverageRanks) {
  // Differences of rank 1, 1, 1, 1, 0: rho = 1 - 6 * 4 / (5 (25 - 1)) = 0.8.
  EXPECT_NEAR(*dating::spearman_rho(std::vector<double>{1, 2, 3, 4, 5}, std::vector<double>{2, 1, 4, 3, 5}), 0.8,
              1e-15);
  // Ties on both sides, where that shortcut no longer holds.
  const std::vector<double> x{3.1, 0.4, 3.1, 2.2, 0.4, 5.0, 3.1, 1.0};
  const std::vector<double> y{1.0, 1.0, 2.5, 0.3, 0.7, 2.5, 2.5, 0.9};
  EXPECT_NEAR(*dating::spearman_rho(x, y), rho_by_definition(x, y), 1e-14);
  EXPECT_NEAR(*dating::correlation_of(x, y, Correlation::spearman), rho_by_definition(x, y), 1e-14);
  // Any rising change of one side leaves rho as it was; a falling one turns its sign.
  std::vector<double> cubed, negated;
  // Cubing keeps order and ties alike, since equal values stay equal; negating reverses the order
  // but keeps the ties.
  for (double v : y) cubed.push_back(v * v * v), negated.push_back(-v);
  EXPECT_NEAR(*dating::spearman_rho(x, cubed), *dating::spearman_rho(x, y), 1e-15);
  EXPECT_NEAR(*dating::spearman_rho(x, negated), -*dating::spearman_rho(x, y), 1e-15);
  EXPECT_FALSE(dating::spearman_rho(x, std::vector<double>(8, 2.0))) << "one side all tied";
  EXPECT_FALSE(dating::spearman_rho(std::vector<double>{1, 2}, std::vector<double>{2, 1})) << "two pairs";
}

TEST(RankCorrelation, ScoresAndSegmentsRankWhenTheSettingsSaySo) {
  const dating::Master& master = dating_testing::region_master();
  // The widths belong to the years from 1200 but are filed from 1180, so the true position is a
  // shift of 20.
  const dating::PreparedSeries s = dating::prepare_series(1180, dating_testing::tree_widths(1200, 250, 81));
  const dating::PositionScores scan = dating::score_positions(s.residuals, master, 50, Correlation::spearman);
  for (int32_t shift : {0, 20, -3, -170}) {
    // The pairs of the position, gathered by hand.
    std::vector<double> x, y;
    for (size_t i = 0; i < s.residuals.size(); ++i) {
      // Counted from the first year of the residuals, not of the widths, as it is the residuals
      // that are paired with the master.
      const int64_t m = s.residual_first_year() + shift + static_cast<int64_t>(i) - master.first_year;
      if (m < 0 || m >= static_cast<int64_t>(master.values.size()) || !master.present[m]) continue;
      x.push_back(s.residuals[i]);
      y.push_back(master.values[static_cast<size_t>(m)]);
    }
    const auto score = dating::score_at(s, shift, master, 50, Correlation::spearman);
    ASSERT_TRUE(score) << shift;
    EXPECT_EQ(score->overlap, static_cast<int32_t>(x.size())) << shift;
    EXPECT_NEAR(score->r, rho_by_definition(x, y), 1e-12) << shift;
    // The scan is indexed by the start year of the residuals, so a shift becomes a slot by adding
    // that year and taking off first_position.
    const auto j = static_cast<size_t>(int64_t{s.residual_first_year()} + shift - scan.first_position);
    EXPECT_EQ(scan.overlap[j], score->overlap) << shift;
    EXPECT_NEAR(scan.r[j], score->r, 1e-15) << shift;
    EXPECT_NEAR(scan.t[j], score->t, 1e-12) << shift;
  }
  dating::DatingSettings placing;
  placing.correlation = Correlation::spearman;
  const dating::Placement p = dating::place_series(s, master, placing);
  EXPECT_EQ(p.shift, 20);
  // Compared exactly: the placement has to report the very r that scoring its shift alone gives,
  // not one that is merely close.
  EXPECT_EQ(p.r, dating::score_at(s, 20, master, 50, Correlation::spearman)->r);
  EXPECT_NE(p.r, dating::place_series(s, master).r) << "Pearson's by default";
  dating::SegmentSettings ranked;
  ranked.correlation = Correlation::spearman;
  const dating::SegmentReport report = dating::check_segments(s, master, ranked);
  ASSERT_FALSE(report.segments.empty());
  EXPECT_EQ(report.critical_r, dating::check_segments(s, master).critical_r) << "the t test's, either way";
  for (const dating::Segment& g : report.segments) {
    // The same calendar year is looked up on both sides, so segments are judged where the series
    // is filed, at shift 0, and not at the shift of 20 found above.
    const auto from = static_cast<size_t>(g.first_year - s.residual_first_year());
    const auto at = static_cast<size_t>(g.first_year - master.first_year);
    // The 50 has to match the segment length in the default settings. Both slices are taken whole,
    // so the master must have a value in every year of a segment.
    const std::vector<double> x(s.residuals.begin() + from, s.residuals.begin() + from + 50);
    const std::vector<double> y(master.values.begin() + at, master.values.begin() + at + 50);
    EXPECT_NEAR(g.r, rho_by_definition(x, y), 1e-12) << g.first_year;
  }
}

// The scan of every position by rho, which keeps the master's values in
// order as they slide, against rho of each position's pairs gathered anew:
// a master with gaps (at its ends too) and tied values, a series with ties,
// shorter and longer than the master.
TEST(RankCorrelation, TheScanOfEveryPositionRanksEachPositionsPairs) {
  dating::Master master;
  master.first_year = 1500;
  for (int32_t k = 0; k < 90; ++k) {
    const bool gap = k == 0 || k == 1 || (k >= 30 && k < 34) || k == 61 || k == 89;
    // Rounding to whole numbers makes the ties. A real value can be 0 as well (k = 4 gives about
    // 0.43, rounded to 0), so only `present` tells a gap from a value.
    master.values.push_back(gap ? 0.0 : std::round(10.0 * std::sin(0.7 * k) + 3.0 * std::cos(2.3 * k)));
    master.present.push_back(gap ? 0 : 1);
  }
  // With a master of 90 years, 40 lets the series lie wholly inside it and 120 lets the master lie
  // wholly inside the series.
  for (size_t years : {size_t{40}, size_t{120}}) {
    std::vector<double> series;
    for (size_t i = 0; i < years; ++i) series.push_back(std::round(8.0 * std::sin(0.7 * double(i) + 1.0)));
    const dating::PositionScores scan = dating::score_positions(series, master, 10, Correlation::spearman);
    ASSERT_FALSE(scan.r.empty());
    for (size_t j = 0; j < scan.r.size(); ++j) {
      std::vector<double> x, y;
      for (size_t i = 0; i < series.size(); ++i) {
        const int64_t m = scan.first_position + int64_t(j) + int64_t(i) - master.first_year;
        // 90 is the length of the master built above and has to change with it.
        if (m < 0 || m >= 90 || !master.present[size_t(m)]) continue;
        x.push_back(series[i]);
        y.push_back(master.values[size_t(m)]);
      }
      ASSERT_EQ(scan.overlap[j], int32_t(x.size())) << years << " years, position " << j;
      // The first position of the 40-year series starts in 1470 and reaches ten years into the
      // master, but the first two are gaps, so it has 8 pairs and no score.
      ASSERT_EQ(scan.scored[j], x.size() >= 10 ? 1 : 0) << years << " years, position " << j;
      if (scan.scored[j]) {
        EXPECT_NEAR(scan.r[j], rho_by_definition(x, y), 1e-14) << years << ", position " << j;
      }
    }
  }
}

}  // namespace

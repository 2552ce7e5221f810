/*
 * Checks the scan that slides a series along a master, giving overlap, r and t per position,
 * against a slow computation that gathers the pairs of a position afresh. Slot j of the results
 * stands for a series starting in year first_position + j, and both sides meet on that mapping.
 * The expected overlap and r come from plain_score, and t is then worked out from those two. Two
 * further tests hold the borders: sides shorter than the least overlap, which leave no positions,
 * and sides that do not vary, which leave positions without a score.
 */
#include "dating/position_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "synthetic.h"

namespace {

using dating::Master;
using dating::PositionScores;

// r and n over the years a series at `first_year` shares with the master,
// found the plain way: the pairs gathered, their means, then the sums about
// the means.
struct PlainScore {
  int64_t n = 0;
  double r = 0.0;
};

PlainScore plain_score(const std::vector<double>& x, int64_t first_year, const Master& m) {
  std::vector<double> a, b;
  for (size_t i = 0; i < x.size(); ++i) {
    const int64_t at = first_year + static_cast<int64_t>(i) - m.first_year;
    // The bounds come first: a negative index cast to size_t would read far outside `present`.
    if (at < 0 || at >= static_cast<int64_t>(m.values.size()) || !m.present[static_cast<size_t>(at)]) continue;
    a.push_back(x[i]);
    b.push_back(m.values[static_cast<size_t>(at)]);
  }
  PlainScore s{static_cast<int64_t>(a.size()), 0.0};
  // Too few pairs leave r at 0 but still report n, which the test compares at unscored positions
  // too.
  if (a.size() < 3) return s;
  double ma = 0.0, mb = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= static_cast<double>(a.size());
  mb /= static_cast<double>(b.size());
  double sab = 0.0, saa = 0.0, sbb = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  s.r = sab / std::sqrt(saa * sbb);
  return s;
}

struct ScanCase {
  const char* name;
  size_t series_years;
  size_t master_years;
  std::vector<size_t> gaps;  // master indices without a value
  int32_t min_overlap;
};

const ScanCase kScanCases[] = {
    {"no gaps", 80, 300, {}, 20},
    {"gaps inside and at both ends", 80, 300, {0, 1, 2, 57, 100, 101, 102, 103, 104, 105, 106, 299}, 20},
    {"a long gap",
     60,
     250,
     {120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135,
      136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150},
     10},
    {"series longer than the master", 200, 90, {5, 44}, 30},
    {"series as long as the master", 50, 50, {}, 50},
};

TEST(PositionScan, EveryPositionAgreesWithThePlainComputation) {
  uint32_t seed = 1;
  for (const ScanCase& c : kScanCases) {
    const std::vector<double> x = dating_testing::normals(seed++, c.series_years);
    Master m;
    m.first_year = 1200;
    m.values = dating_testing::normals(seed++, c.master_years);
    // Moves the values by 3 while gaps hold 0.0, so a gap taken for a real value would pull r away
    // from the plain result.
    for (double& v : m.values) v += 3.0;
    m.present.assign(c.master_years, 1);
    for (size_t g : c.gaps) {
      m.present[g] = 0;
      m.values[g] = 0.0;
    }
    const PositionScores s = dating::score_positions(x, m, c.min_overlap);
    // Both ends stop where min_overlap years are shared. With 80 and 300 years and an overlap of
    // 20 the starts run from 1140 to 1480, which is 341 positions; with 50, 50 and 50 only one is
    // left.
    const auto expected_positions = c.master_years + c.series_years - 2 * static_cast<size_t>(c.min_overlap) + 1;
    ASSERT_EQ(s.t.size(), expected_positions) << c.name;
    EXPECT_EQ(s.first_position, 1200 - static_cast<int64_t>(c.series_years) + c.min_overlap) << c.name;
    for (size_t j = 0; j < s.t.size(); ++j) {
      const PlainScore p = plain_score(x, s.first_position + static_cast<int64_t>(j), m);
      ASSERT_EQ(s.overlap[j], p.n) << c.name << ", position " << j;
      // Gaps can bring a position below min_overlap though its span is long enough; it keeps its
      // slot and is marked 0.
      ASSERT_EQ(s.scored[j], p.n >= c.min_overlap ? 1 : 0) << c.name << ", position " << j;
      if (!s.scored[j]) continue;
      ASSERT_NEAR(s.r[j], p.r, 1e-10) << c.name << ", position " << j;
      ASSERT_NEAR(s.t[j], p.r * std::sqrt(p.n - 2.0) / std::sqrt(1.0 - p.r * p.r), 1e-8) << c.name;
    }
  }
}

TEST(PositionScan, NoPositionsWhenEitherSideIsShorterThanTheOverlap) {
  Master m;
  m.first_year = 0;
  m.values.assign(49, 1.0);
  m.present.assign(49, 1);
  // The count of positions used above would give 50 here (100 + 49 - 100 + 1), so it holds only
  // once both sides reach the overlap.
  EXPECT_TRUE(dating::score_positions(std::vector<double>(100, 1.0), m, 50).t.empty());
  m.values.assign(500, 1.0);
  m.present.assign(500, 1);
  EXPECT_TRUE(dating::score_positions(std::vector<double>(49, 1.0), m, 50).t.empty());
}

TEST(PositionScan, ASideWithoutVariationHasNoScore) {
  Master m;
  m.first_year = 0;
  m.values = dating_testing::normals(3, 200);
  m.present.assign(200, 1);
  // 0.1 and -7.3 have no exact binary form, so sums over them can leave a tiny variance from
  // rounding that must not pass for variation.
  for (double level : {0.0, 1.0, 0.1, -7.3}) {
    const PositionScores s = dating::score_positions(std::vector<double>(60, level), m, 50);
    // Keeps the loop below from passing on an empty result.
    ASSERT_FALSE(s.scored.empty());
    for (uint8_t scored : s.scored) EXPECT_EQ(scored, 0) << "level " << level;
  }
  // A master constant except for one stretch: only windows over it vary.
  std::vector<double> x = dating_testing::normals(4, 60);
  m.values.assign(200, 0.5);
  m.values[100] = 2.0;
  const PositionScores s = dating::score_positions(x, m, 50);
  for (size_t j = 0; j < s.scored.size(); ++j) {
    const int64_t start = s.first_position + static_cast<int64_t>(j);
    // The 60 years from `start` include year 100 for starts 41 to 100; the scan itself runs from
    // -10 to 150.
    EXPECT_EQ(s.scored[j], start <= 100 && start + 60 > 100 ? 1 : 0) << "position " << j;
  }
}

}  // namespace

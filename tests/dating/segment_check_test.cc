/*
 * Checks how a dated series is cut into 50-year segments and compared with a master at
 * neighbouring lags. The first tests plant a fault in a tree of the region and look at the flags
 * of segments lying wholly inside or outside it. The later ones copy residuals straight out of a
 * noise master, so that the right position gives r = 1 and the segment starts and usable lags can
 * be worked out by hand. check_segments takes the series at its own years, while check_segments_at
 * shifts it first and can add a closing segment.
 */
#include "dating/segment_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "dating/critical_r.h"
#include "region.h"

namespace {

using dating::PreparedSeries;
using dating::Segment;
using dating::SegmentReport;
using dating_testing::region_master;
using dating_testing::tree_widths;

// The pointer leads into the report's own vector, so the report has to outlive it. Null means that
// no segment starts in that year, which callers assert against before reading.
const Segment* segment_from(const SegmentReport& report, int32_t first_year) {
  for (const Segment& s : report.segments) {
    if (s.first_year == first_year) return &s;
  }
  return nullptr;
}

TEST(SegmentCheck, ARingLostInTheMiddleShowsAsLagMinusOneBeforeIt) {
  // Grown 1100-1399; the ring of 1250 is lost and the series is dated by its
  // outermost ring, so it shows 1101-1399 and its rings up to 1250 stand one
  // year late.
  std::vector<double> widths = tree_widths(1100, 300, 61);
  // Index 150 is the ring of 1250. With the start set to 1101, the ring of 1249 at index 149 now
  // stands at 1250, while the ring of 1251 moves to index 150 and stands at 1251, its true year.
  widths.erase(widths.begin() + 150);
  const SegmentReport report = dating::check_segments(dating::prepare_series(1101, widths), region_master());
  // A tolerance of 0.0 demands the exact value for 50 years at the 0.01 level.
  EXPECT_NEAR(report.critical_r, dating::critical_r(50, 0.01), 0.0);
  // These segments end by 1249, wholly within the late part. The segments from 1225 and 1250
  // include years on both sides of the loss or touch its edge, so nothing is asserted about them.
  for (int32_t first : {1125, 1150, 1175, 1200}) {
    const Segment* s = segment_from(report, first);
    ASSERT_NE(s, nullptr) << first;
    EXPECT_EQ(s->last_year, first + 49);
    EXPECT_TRUE(s->flag_b) << first;
    EXPECT_EQ(s->best_lag, -1) << first;
    EXPECT_TRUE(s->flag_a) << first << ": r " << s->r;
  }
  for (int32_t first : {1275, 1300, 1325, 1350}) {
    const Segment* s = segment_from(report, first);
    ASSERT_NE(s, nullptr) << first;
    EXPECT_FALSE(s->flag_b) << first << ": lag " << s->best_lag;
    EXPECT_FALSE(s->flag_a) << first << ": r " << s->r;
  }
}

TEST(SegmentCheck, ASegmentOfNoiseIsFlaggedA) {
  // Grown 1100-1399, but the rings of 1200-1274 follow another climate.
  std::vector<double> widths = tree_widths(1100, 300, 62);
  const std::vector<double> noise = dating_testing::ring_widths(dating_testing::normals(404, 75), 0, 75, 63);
  // Scaling makes the noise start at the width it replaces, which avoids a jump in level at 1200.
  // The first pass writes widths[100] back essentially unchanged, so reading it again on later
  // passes keeps the same scale.
  for (size_t i = 0; i < noise.size(); ++i) widths[100 + i] = noise[i] * (widths[100] / noise[0]);
  const SegmentReport report = dating::check_segments(dating::prepare_series(1100, widths), region_master());
  // Only 1200-1249 and 1225-1274 lie wholly in the noise. Those from 1175 and 1250 are half noise
  // and could go either way, so they appear in neither list.
  for (int32_t first : {1200, 1225}) {
    const Segment* s = segment_from(report, first);
    ASSERT_NE(s, nullptr) << first;
    EXPECT_TRUE(s->flag_a) << first << ": r " << s->r;
  }
  for (int32_t first : {1125, 1150, 1275, 1300, 1325, 1350}) {
    const Segment* s = segment_from(report, first);
    ASSERT_NE(s, nullptr) << first;
    EXPECT_FALSE(s->flag_a) << first << ": r " << s->r;
    EXPECT_FALSE(s->flag_b) << first << ": lag " << s->best_lag;
  }
}

// A series whose residuals are the master's own values at their years.
PreparedSeries copy_of(const dating::Master& m, int32_t first_year, size_t years) {
  // The years asked for must lie within the master, as the iterators are not checked against its
  // ends. Fields other than the start, count and residuals keep their defaults.
  PreparedSeries s;
  s.first_year = first_year;
  s.count = static_cast<int32_t>(years);
  const auto from = static_cast<size_t>(first_year - m.first_year);
  s.residuals.assign(m.values.begin() + static_cast<std::ptrdiff_t>(from),
                     m.values.begin() + static_cast<std::ptrdiff_t>(from + years));
  return s;
}

TEST(SegmentCheck, LagsThatLeaveTheMasterAreSkipped) {
  dating::Master m;
  m.first_year = 1020;
  m.values = dating_testing::normals(8, 110);  // 1020-1129
  m.present.assign(m.values.size(), 1);
  const SegmentReport report = dating::check_segments(copy_of(m, 1025, 100), m);
  ASSERT_EQ(report.segments.size(), 3u);
  struct Case {
    int32_t first_year;
    int32_t lowest_lag, highest_lag;
  };
  // Lags run from -10 to 10 where the master allows. The segment 1025-1074 can move back only 5
  // years to reach 1020, and 1075-1124 can move on only 5 to reach 1129; 1050-1099 has room for
  // all 21 lags.
  const Case cases[] = {{1025, -5, 10}, {1050, -10, 10}, {1075, -10, 5}};
  for (size_t k = 0; k < 3; ++k) {
    const Segment& s = report.segments[k];
    EXPECT_EQ(s.first_year, cases[k].first_year);
    ASSERT_EQ(s.lags.size(), static_cast<size_t>(cases[k].highest_lag - cases[k].lowest_lag + 1));
    EXPECT_EQ(s.lags.front().lag, cases[k].lowest_lag);
    EXPECT_EQ(s.lags.back().lag, cases[k].highest_lag);
    EXPECT_NEAR(s.r, 1.0, 1e-12);
    EXPECT_FALSE(s.flag_a);
    EXPECT_FALSE(s.flag_b);
  }
}

TEST(SegmentCheck, SegmentsStartAtMultiplesOfTheStepAndAvoidGaps) {
  dating::Master m;
  m.first_year = -200;
  m.values = dating_testing::normals(9, 400);  // -200 to 199
  m.present.assign(m.values.size(), 1);
  m.present[260] = 0;  // the year 60
  m.values[260] = 0.0;
  struct Case {
    int32_t first_year;
    size_t years;
    std::vector<int32_t> segment_starts;
  };
  // The first series covers -80 to 49, so its starts run from -75 to 0 and the last segment ends
  // exactly at 49. The third ends in 180, yet its last segment is 125-174: check_segments adds no
  // closing one. The fourth is one year short of a segment.
  const Case cases[] = {
      {-80, 130, {-75, -50, -25, 0}},
      {-75, 100, {-75, -50, -25}},
      {1, 180, {75, 100, 125}},  // 25-74 and 50-99 hold the gap at 60
      {120, 49, {}},
  };
  for (const Case& c : cases) {
    const SegmentReport report = dating::check_segments(copy_of(m, c.first_year, c.years), m);
    std::vector<int32_t> starts;
    for (const Segment& s : report.segments) starts.push_back(s.first_year);
    EXPECT_EQ(starts, c.segment_starts) << "from " << c.first_year;
  }
}

// A master of noise without gaps from 1000.
dating::Master noise_from_1000(uint32_t seed, size_t years) {
  return {1000, dating_testing::normals(seed, years), std::vector<uint8_t>(years, 1)};
}

std::vector<int32_t> starts_of(const SegmentReport& report) {
  std::vector<int32_t> starts;
  for (const Segment& g : report.segments) starts.push_back(g.first_year);
  return starts;
}

TEST(SegmentCheck, AFloatingSeriesIsCheckedAtTheYearsProposedForIt) {
  const dating::Master m = noise_from_1000(10, 300);  // 1000-1299
  // The master's values of 1030-1167, in a file that puts them at 2030-2167.
  PreparedSeries s = copy_of(m, 1030, 138);
  s.first_year += 1000;
  // At 2030-2167 the series shares no year with the master, which gives an empty report.
  EXPECT_TRUE(dating::check_segments(s, m).segments.empty());
  struct Case {
    int32_t shift;
    std::vector<int32_t> segment_starts;
  };
  // At its true years the regular segments stop at 1149; one more ends at 1167.
  // A year off, every segment is flagged B at lag 1 or -1.
  const Case cases[] = {{-1000, {1050, 1075, 1100, 1118}},
                        {-999, {1050, 1075, 1100, 1119}},
                        {-1001, {1050, 1075, 1100, 1117}}};
  for (const Case& c : cases) {
    const SegmentReport report = dating::check_segments_at(s, c.shift, m);
    EXPECT_EQ(starts_of(report), c.segment_starts) << "shift " << c.shift;
    for (const Segment& g : report.segments) {
      EXPECT_EQ(g.last_year, g.first_year + 49);
      if (c.shift == -1000) {
        EXPECT_NEAR(g.r, 1.0, 1e-12);
        EXPECT_FALSE(g.flag_a || g.flag_b);
      } else {
        EXPECT_TRUE(g.flag_b) << c.shift << " " << g.first_year;
        // The lag undoes the error in the shift: -999 places the series a year late, and -1000 +
        // 999 = -1 brings it back.
        EXPECT_EQ(g.best_lag, -1000 - c.shift) << c.shift << " " << g.first_year;
      }
    }
  }
}

TEST(SegmentCheck, TheLastSegmentEndsWhereTheMasterEndsWhenTheSeriesGoesOn) {
  const dating::Master m = noise_from_1000(11, 130);  // 1000-1129
  // The copied residuals reach 1129 exactly. A regular segment from 1100 would need the master up
  // to 1149, so the closing one is 1080-1129, set by the master's end and not by the series'.
  PreparedSeries past = copy_of(m, 1010, 120);
  past.residuals.resize(150, 0.5);  // on past the master to 1159
  past.count = 150;
  EXPECT_EQ(starts_of(dating::check_segments_at(past, 0, m)), (std::vector<int32_t>{1025, 1050, 1075, 1080}));
}

}  // namespace

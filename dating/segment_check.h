#pragma once
// The segment check of a series at its present years: overlapping segments of
// its residuals, each correlated with the master at its own years and at
// years moved by a few, as quality-control of dated series does.
//
// Lags: at lag L the series' year Y is paired with the master's year Y + L.
// A negative lag marks a ring missing from the series. A series dated by its
// outermost ring that lost one ring in its middle has every ring inside the
// loss one year too late, so its earlier segments match the master best at
// lag -1; an extra (false) ring shows as lag +1 in the same way.
//
// Segments start at the years divisible by the step (25), run for the length
// (50), and must lie wholly within the years the series and the master both
// have (no gap of the master in them). A lag whose master years leave the
// master or meet a gap is skipped for that segment, so every r is over the
// segment's full length. The r is Pearson's unless the settings choose
// Spearman's rho; the critical r is that of the t test either way.

#include <cstdint>
#include <optional>
#include <vector>

#include "dating/correlation_choice.h"
#include "dating/master.h"
#include "dating/prepared_series.h"

namespace dating {

// The shortest segment whose r has a test, and the least step.
inline constexpr int32_t kLeastSegmentLength = 3;
inline constexpr int32_t kLeastSegmentStep = 1;

struct SegmentSettings {
  int32_t length = 50;                             // taken as at least kLeastSegmentLength
  int32_t step = 25;                               // taken as at least kLeastSegmentStep
  int32_t max_lag = 10;                            // lags -max_lag .. +max_lag, taken within 0 .. 100
  double p = 0.01;                                 // of the one-tailed test behind flag A (one_tailed_p)
  Correlation correlation = Correlation::pearson;  // of every segment's r, at every lag
};

struct LaggedR {
  int32_t lag = 0;
  double r = 0.0;
};

struct Segment {
  int32_t first_year = 0;
  int32_t last_year = 0;
  double r = 0.0;  // at lag 0; 0 when either side does not vary
  // A: r at lag 0 is below the critical r (or does not exist).
  bool flag_a = false;
  // B: another lag gives a higher r than lag 0; best_lag is the highest.
  bool flag_b = false;
  int32_t best_lag = 0;
  double best_lag_r = 0.0;
  std::vector<LaggedR> lags;  // every lag with an r, lag 0 among them, in rising order of lag
};

struct SegmentReport {
  double critical_r = 1.0;  // for the segment length and p
  std::vector<Segment> segments;
};

SegmentReport check_segments(const PreparedSeries& series, const Master& master, const SegmentSettings& settings = {});

// The same check of the series placed `shift` years from its own years (its
// years when 0), the segments' years those of that placing; and, where the
// regular segments stop short of the last year the series shares with the
// master, one more segment that ends there, so that no outer ring goes
// unchecked.
SegmentReport check_segments_at(const PreparedSeries& series, int32_t shift, const Master& master,
                                const SegmentSettings& settings = {});

// One segment of `length` years (at least 3) from `first_year`, a year of
// the series placed `shift` years from its own, checked as the others are;
// nothing where the years do not lie wholly within those the series and the
// master share.
std::optional<Segment> check_segment_at(const PreparedSeries& series, int32_t shift, const Master& master,
                                        int32_t first_year, int32_t length, const SegmentSettings& settings = {});

}  // namespace dating

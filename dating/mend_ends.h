#pragma once
// Mends near an end of a series. The rings near the pith and the bark fit
// less well than the rest, and a part of a few dozen rings holds no full
// segment to check its new years by, so a mend with fewer than min_part
// rings between it and an end is proposed only when short segments
// (kShortSegment years) on either side of it pass the rule of a mend inside
// the series: after the mend neither fits the master best a year either
// side. Otherwise the error is said, not mended: the rings between it and
// the end sit a year late or early against the rest, and where to look.
// The same is said where the last short segment at an end fits a year off
// and no mend adds enough to t there.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "dating/master.h"
#include "dating/mend_findings.h"
#include "dating/mend_screen.h"
#include "dating/mending_series.h"
#include "dating/segment_check.h"

namespace dating {

// The years of the short segments near an end, and the fewest rings a mend
// leaves on either side of it: a short segment needs that many with
// residuals (the first rings of a series have none).
inline constexpr int32_t kShortSegment = 25;
inline constexpr int32_t kEndRings = 20 + kMaxOrder;
// A mend near an end is made only when no mend more than kEndSpread years
// from it comes within kEndMargin of its placing.
inline constexpr int64_t kEndSpread = 2;
inline constexpr double kEndMargin = 1.0;

// The rings a mend at ring `at` leaves before it (moved) and after it (kept), the fewer.
int64_t rings_either_side(const MendingSeries& series, MendKind kind, size_t at);

// The end a mend lies near: fewer than min_part rings between them.
std::optional<SeriesEnd> end_near(const MendingSeries& series, MendKind kind, size_t at, int32_t min_part);

// What comes of a mend near an end. It stands when, before it, the short
// segment of the rings it moves next to it fits best a year off, at the lag
// it puts right, with an r above the critical r, and the one of the rings it
// keeps next to it does not; and after it neither is flagged at lag -1 or
// +1. When all the rings it keeps fit a year off the same way, with an r
// above the critical r, no part of the series disagrees with another (the
// whole series is a year off): nothing is said of an end. Otherwise the
// error is said.
enum class EndMend { stands, said, no_lag_change };
EndMend judge_near_end(const MendingSeries& series, const MendTrial& mend, const Master& master,
                       const SegmentSettings& settings);

// The error near `end` that `likely` would mend, said without a mend.
EndError end_error(const MendingSeries& series, const FoundMend& likely, SeriesEnd end);

// The end whose outermost short segment, placed at `shift` (where the rest
// of the series fits), fits the master best a year either side, with an r
// there above the critical r, while the rings just farther in than
// min_part do not: the lag it fits at against the rest.
struct EndOff {
  SeriesEnd end = SeriesEnd::outer;
  int32_t lag = 0;
};
std::optional<EndOff> end_a_year_off(const MendingSeries& series, int32_t shift, const Master& master, int32_t min_part,
                                     const SegmentSettings& settings);

// The kind of mend that brings the rings of `end`'s part, at `lag` against the rest, into line with it.
MendKind kind_for(SeriesEnd end, int32_t lag);

}  // namespace dating

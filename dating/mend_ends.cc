#include "dating/mend_ends.h"

#include <algorithm>
#include <cstdlib>

#include "dating/critical_r.h"
#include "dating/prepared_series.h"

namespace dating {
namespace {

bool a_year_off(const std::optional<Segment>& s) {
  return !s || (s->flag_b && (s->best_lag == -1 || s->best_lag == 1));
}

// The ring a mend at ring `at` makes, in the series after it.
size_t made_ring(MendKind kind, size_t at) { return kind == MendKind::insert ? at + 1 : at - 1; }

// The segment of rings [first, end) of the series placed `shift` years from
// its own, clipped to the rings with residuals; nothing where fewer than
// three are left or the master does not cover them.
std::optional<Segment> ring_segment(const MendingSeries& series, int64_t first, int64_t end, int32_t shift,
                                    const Master& master, const SegmentSettings& settings) {
  const PreparedSeries prepared = prepare_series(series.first_year(), series.values());
  first = std::max<int64_t>(first, prepared.order);
  end = std::min<int64_t>(end, series.size());
  if (end - first < 3) return std::nullopt;
  return check_segment_at(prepared, shift, master, static_cast<int32_t>(int64_t{series.first_year()} + first + shift),
                          static_cast<int32_t>(end - first), settings);
}

}  // namespace

int64_t rings_either_side(const MendingSeries& series, MendKind kind, size_t at) {
  const int64_t moved = static_cast<int64_t>(at) + (kind == MendKind::insert ? 1 : -1);
  const int64_t kept = series.size() - static_cast<int64_t>(at) - 1;
  return std::min(moved, kept);
}

std::optional<SeriesEnd> end_near(const MendingSeries& series, MendKind kind, size_t at, int32_t min_part) {
  const int64_t moved = static_cast<int64_t>(at) + (kind == MendKind::insert ? 1 : -1);
  const int64_t kept = series.size() - static_cast<int64_t>(at) - 1;
  if (std::min(moved, kept) >= min_part) return std::nullopt;
  return moved < kept ? SeriesEnd::inner : SeriesEnd::outer;
}

EndMend judge_near_end(const MendingSeries& series, const MendTrial& mend, const Master& master,
                       const SegmentSettings& settings) {
  const MendingSeries after = series.mended(mend.kind, mend.at);
  const auto made = static_cast<int64_t>(made_ring(mend.kind, mend.at));
  // The rings the mend moves end at `made` - 1 after it; those it keeps begin at `made` + 1.
  const auto moved_end = static_cast<int64_t>(mend.at) + (mend.kind == MendKind::insert ? 1 : -1);
  const int32_t corrected = mend.kind == MendKind::insert ? -1 : 1;
  const std::optional<Segment> moved_before =
      ring_segment(series, moved_end - kShortSegment, moved_end, mend.shift, master, settings);
  const std::optional<Segment> kept_before = ring_segment(series, static_cast<int64_t>(mend.at) + 1,
                                                          static_cast<int64_t>(mend.at) + 1 + kShortSegment, mend.shift,
                                                          master, settings);
  // Every ring it keeps a year off the same way, clearly: the whole series
  // is, and no part of it disagrees with another.
  const std::optional<Segment> kept =
      ring_segment(series, static_cast<int64_t>(mend.at) + 1, series.size(), mend.shift, master, settings);
  if (kept && kept->flag_b && kept->best_lag == corrected &&
      kept->best_lag_r >= critical_r(kept->last_year - kept->first_year + 1, settings.p)) {
    return EndMend::no_lag_change;
  }
  const double critical = critical_r(kShortSegment, settings.p);
  // Before the mend the rings it moves fit a year off, as it says, and those it keeps where they stand.
  if (!moved_before || !moved_before->flag_b || moved_before->best_lag != corrected ||
      moved_before->best_lag_r < critical || a_year_off(kept_before)) {
    return EndMend::said;
  }
  const std::optional<Segment> earlier = ring_segment(after, made - kShortSegment, made, mend.shift, master, settings);
  const std::optional<Segment> later =
      ring_segment(after, made + 1, made + 1 + kShortSegment, mend.shift, master, settings);
  return !a_year_off(earlier) && !a_year_off(later) ? EndMend::stands : EndMend::said;
}

EndError end_error(const MendingSeries& series, const FoundMend& likely, SeriesEnd end) {
  EndError e;
  e.end = end;
  const auto at = static_cast<int64_t>(*series.ring_of(likely.mend.year));
  const bool insert = likely.mend.kind == MendKind::insert;
  e.rings = static_cast<int32_t>(end == SeriesEnd::outer ? series.size() - at - 1 : at + (insert ? 1 : -1));
  // An insert moves the rings before it a year earlier: they sat late; a merge, later.
  const bool inner_late = insert;
  e.late = (end == SeriesEnd::inner) == inner_late ? 1 : -1;
  e.look_first = end == SeriesEnd::outer ? likely.look_first : series.ring(0).file_year;
  e.look_last = end == SeriesEnd::outer ? series.ring(static_cast<size_t>(series.size() - 1)).file_year
                                        : likely.look_last;
  e.likely = likely;
  return e;
}

namespace {

// Whether the rings just farther from `end` than min_part fit where the
// rest of the series does, at `shift`: then the lag change lies near the
// end. Where they fit a year off too, it lies farther in.
bool fits_inside(const PreparedSeries& prepared, int32_t shift, const Master& master, SeriesEnd end, int32_t min_part,
                 const SegmentSettings& settings) {
  const auto residuals = static_cast<int64_t>(prepared.residuals.size());
  const int64_t first = int64_t{prepared.residual_first_year()} + shift;
  const int64_t length = 2 * int64_t{kShortSegment};
  const int64_t from = end == SeriesEnd::inner ? first + min_part : first + residuals - min_part - length;
  if (from < first || from + length > first + residuals) return true;
  const std::optional<Segment> s =
      check_segment_at(prepared, shift, master, static_cast<int32_t>(from), static_cast<int32_t>(length), settings);
  return !s || !(s->flag_b && std::abs(s->best_lag) == 1);
}

}  // namespace

std::optional<EndOff> end_a_year_off(const MendingSeries& series, int32_t shift, const Master& master, int32_t min_part,
                                     const SegmentSettings& settings) {
  const PreparedSeries prepared = prepare_series(series.first_year(), series.values());
  const auto residuals = static_cast<int64_t>(prepared.residuals.size());
  if (residuals < 2 * kShortSegment) return std::nullopt;
  const int64_t first = int64_t{prepared.residual_first_year()} + shift;
  const double critical = critical_r(kShortSegment, settings.p);
  for (const SeriesEnd end : {SeriesEnd::outer, SeriesEnd::inner}) {
    const int64_t from = end == SeriesEnd::inner ? first : first + residuals - kShortSegment;
    const std::optional<Segment> s =
        check_segment_at(prepared, shift, master, static_cast<int32_t>(from), kShortSegment, settings);
    if (s && s->flag_b && std::abs(s->best_lag) == 1 && s->best_lag_r >= critical &&
        fits_inside(prepared, shift, master, end, min_part, settings)) {
      return EndOff{end, s->best_lag};
    }
  }
  return std::nullopt;
}

MendKind kind_for(SeriesEnd end, int32_t lag) {
  // The inner part at lag -1 fits a year earlier than the rest: an insert after it moves it there.
  // The outer part at lag +1 fits a year later: the rest fits a year earlier, again an insert.
  const bool inner = end == SeriesEnd::inner;
  return (lag < 0) == inner ? MendKind::insert : MendKind::merge;
}

}  // namespace dating

/*
 * Turns one dated series into rows for the tables of placements, segments, mends and end errors. A
 * series with mends takes its years and scores from the last mend and the mended score, another
 * from its placement; the segment checks follow the same choice. The functions that add rows
 * append to the caller's vectors, and nothing is kept between calls.
 */
#include "ringmend/dating_values.h"

#include <optional>

#include "ringmend/series_outcome.h"

namespace ringmend {

namespace {

// `value` where it exists, nothing otherwise.
template <typename T>
std::optional<T> where(bool exists, T value) {
  // The caller evaluates `value` before `exists` is looked at, so it must be readable even when it
  // does not count: a plain field is, the content of an empty optional is not.
  return exists ? std::optional<T>(value) : std::nullopt;
}

// Needs a series with mends: the mended score and the last mend are read without a test, so
// placement_row asks mended() first. z and the second position stay empty.
void mended_position(const dating::SeriesDating& s, PlacementRow& row) {
  const dating::PositionScore& score = *s.mended_score;
  const int64_t last = s.new_last_year();
  // Both ends count: a last year of 1990 with 100 values gives 1990 - 100 + 1 = 1891.
  row.new_first = last - s.new_count() + 1;
  row.new_last = last;
  row.shift = s.search.mends.back().shift;
  row.r = score.r;
  row.t = score.t;
  row.overlap = score.overlap;
}

// Each number has its own condition. Without a best position the first eight stay empty; an
// identical series keeps its r and overlap but not t and z; the second position depends on
// has_second alone.
void best_position(const dating::Placement& p, PlacementRow& row) {
  const bool best = p.has_best;
  const bool scores = best && !p.identical;
  row.new_first = where<int64_t>(best, p.best_first_year);
  row.new_last = where<int64_t>(best, p.best_last_year);
  row.shift = where<int64_t>(best, p.shift);
  row.r = where(best, p.r);
  row.t = where(scores, p.t);
  row.z = where(scores, p.z);
  row.overlap = where<int64_t>(best, p.overlap);
  row.second_first = where<int64_t>(p.has_second, p.second_first_year);
  row.second_t = where(p.has_second, p.second_t);
}

}  // namespace

PlacementRow placement_row(const dating::SeriesDating& s) {
  PlacementRow row;
  row.id = s.id;
  row.first_year = s.first_year;
  row.last_year = s.last_year();
  row.r_now = s.r_here;
  if (s.mended()) {
    mended_position(s, row);
  } else {
    best_position(s.placement, row);
  }
  row.verdict = std::string(outcome_word(outcome_of(s)));
  // Taken from the placement for a mended series too, whose r and t come from the mended score.
  row.identical = s.placement.identical;
  row.segments_disagree = s.segments_disagree;
  row.mean_curve = s.mean_curve;
  row.namesake_left_out = s.left_out;
  return row;
}

// The entries point into `s` and own nothing, so they must not outlive it.
std::vector<PlacedSegments> placed_segments(const dating::SeriesDating& s) {
  if (s.misreading != dating::Misreading::none) return {};
  std::vector<PlacedSegments> placed;
  // Mends go before a proposed position, so a series gives at most two entries, the one at its
  // years in the file last.
  if (s.mended()) {
    placed.push_back({SegmentPlace::mended, &s.search.mends.back().segments_after});
  } else if (s.segments_proposed) {
    placed.push_back({SegmentPlace::proposed, &*s.segments_proposed});
  }
  placed.push_back({SegmentPlace::file, &s.segments});
  return placed;
}

void add_segment_rows(const dating::SeriesDating& s, std::vector<SegmentRow>& rows) {
  for (const PlacedSegments& placed : placed_segments(s)) {
    for (const dating::Segment& g : placed.report->segments) {
      // A series checked at two places gives rows for both, told apart by `at`. The best lag is
      // filled in only with flag B.
      rows.push_back({s.id, placed.at, g.first_year, g.last_year, g.r, g.flag_a, g.flag_b, where(g.flag_b, g.best_lag),
                      where(g.flag_b, g.best_lag_r)});
    }
  }
}

void add_mend_rows(const dating::SeriesDating& s, size_t k, const std::optional<std::string>& refusal,
                   std::vector<MendRow>& rows) {
  for (const dating::FoundMend& m : s.search.mends) {
    // The refusal belongs to the series, so each of its mends carries the same one. `row` stays
    // valid below because only its own list grows there, not `rows`.
    MendRow& row = rows.emplace_back(
        MendRow{s.id, k, m.mend, m.look_first, m.look_last, m.t_before, m.t_after, m.shift, m.looks, {}, refusal});
    for (const dating::Segment& g : m.flagged_apart)
      row.flagged_apart.push_back({g.first_year, g.last_year, g.best_lag});
  }
}

void add_end_error_rows(const dating::SeriesDating& s, size_t k, std::vector<EndErrorRow>& rows) {
  for (const dating::EndError& e : s.search.end_errors) {
    rows.push_back({s.id, k, e.end, e.rings, e.late, e.look_first, e.look_last, e.likely.looks});
  }
}

std::string_view segment_place_word(SegmentPlace place) {
  switch (place) {
    case SegmentPlace::proposed:
      return "proposed";
    case SegmentPlace::mended:
      return "mended";
    case SegmentPlace::file:
      // Leaves the switch for the return at the end, which also answers for a value outside the
      // enumeration.
      break;
  }
  return "file";
}

std::string_view series_end_word(dating::SeriesEnd end) { return end == dating::SeriesEnd::inner ? "inner" : "outer"; }

}  // namespace ringmend

/*
 * Places the found mends anew and then cuts the list from its back to what the gain in t and the
 * segment checks support. Mends are held as years of the file, so with_mends can rebuild any part
 * of the list from the original series. refine_mends overwrites whole entries, with a t measured
 * against the other mends; keep_mends_by_gain replaces that with the t of each step in turn, and
 * keep_mends_by_flags adds the segments and the last year.
 */
#include "dating/mend_keeping.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "dating/mend_ends.h"
#include "dating/mend_round.h"
#include "dating/mend_scoring.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"

namespace dating {
namespace {

bool a_year_off(const Segment& s) { return s.flag_b && (s.best_lag == -1 || s.best_lag == 1); }

// `year` must already be moved by the shift, as the segment's years are. With a reach of 50 and
// year 1500, a segment ending in 1450 reaches it and one ending in 1449 does not.
bool reaches(const Segment& s, int64_t year) {
  return s.first_year <= year + kFlagReach && s.last_year >= year - kFlagReach;
}

SegmentReport segments_of(const MendingSeries& series, int32_t shift, const Master& master,
                          const MendSettings& settings) {
  return check_segments_at(prepare_series(series.first_year(), series.values()), shift, master, settings.segments);
}

std::optional<double> t_of(const MendingSeries& series, int32_t shift, const Master& master, int32_t min_overlap) {
  const auto score = score_at(prepare_series(series.first_year(), series.values()), shift, master, min_overlap);
  return score ? std::optional<double>(score->t) : std::nullopt;
}

// Mend `i` found again on the series with the others applied; false when it cannot be.
bool refine_one(const MendingSeries& original, std::vector<FoundMend>& mends, size_t i, const Master& master,
                const MendSettings& settings) {
  std::vector<FoundMend> others = mends;
  others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
  const std::optional<MendingSeries> series = with_mends(original, others);
  if (!series) return false;
  // The last mend's shift serves for every mend, so all are judged at one position of the series.
  const int32_t shift = mends.back().shift;
  const std::vector<int32_t> shifts{shift};
  const std::optional<double> before = t_of(*series, shift, master, settings.min_overlap);
  if (!before) return false;
  const int64_t year = mends[i].mend.year;
  // Two mends close together move only the few rings between them: each stays a part's length from the others.
  const auto apart = [&](int64_t y) {
    return std::all_of(others.begin(), others.end(),
                       [&](const FoundMend& m) { return std::abs(y - m.mend.year) >= kEndRings; });
  };
  // Distances are taken in file years, because the other mends change the ring indices. A mend
  // found at 1700 is looked for again from 1685 to 1715.
  const auto near = [&](MendKind kind, size_t at) {
    const int64_t y = series->ring(at).file_year;
    return std::abs(y - year) <= kRefineReach && apart(y) && to_try(*series, kind, at);
  };
  const std::vector<MendTrial> scored = scored_mends(*series, shifts, master, settings.min_overlap, near,
                                                     settings.first_pass, least_mended_t(*before, settings));
  const double least = least_mended_t(*before, settings);
  const auto chosen = std::find_if(scored.begin(), scored.end(), [&](const MendTrial& m) { return m.t >= least; });
  if (chosen == scored.end()) return false;
  const FoundMend was = mends[i];
  mends[i] = found_mend(*series, *chosen, scored, *before, master, settings.near_t);
  // found_mend builds a fresh entry, so the two marks set when the mend was first found are
  // carried over; without `paired`, keep_mends_by_gain would test the two halves of a pair singly.
  mends[i].near_an_end = was.near_an_end;
  mends[i].paired = was.paired;
  return true;
}

}  // namespace

std::optional<MendingSeries> with_mends(const MendingSeries& original, std::span<const FoundMend> mends) {
  MendingSeries series = original;
  // The ring is looked up again for each mend: an insert at ring 10 makes ring 11 the new one, and
  // the old ring 11 becomes 12.
  for (const FoundMend& m : mends) {
    const std::optional<size_t> at = series.ring_of(m.mend.year);
    if (!at || !series.can_mend(m.mend.kind, *at)) return std::nullopt;
    series = series.mended(m.mend.kind, *at);
  }
  return series;
}

void refine_mends(const MendingSeries& original, std::vector<FoundMend>& mends, const Master& master,
                  const MendSettings& settings) {
  constexpr int kPasses = 2;
  for (int pass = 0; pass < kPasses; ++pass) {
    const std::vector<Mend> before = [&] {
      std::vector<Mend> m;
      for (const FoundMend& f : mends) m.push_back(f.mend);
      return m;
    }();
    for (size_t i = 0; i < mends.size(); ++i) {
      // A mend that cannot be found again ends the refining altogether; those already replaced in
      // this pass stay replaced.
      if (!refine_one(original, mends, i, master, settings)) return;
    }
    // Entries are replaced in place and their number never changes, so the two lists can be
    // compared item by item. A pass that moves nothing makes another needless.
    const bool same = std::equal(before.begin(), before.end(), mends.begin(), [](const Mend& a, const FoundMend& b) {
      return a.kind == b.mend.kind && a.year == b.mend.year;
    });
    if (same) break;
  }
}

void keep_mends_by_gain(const MendingSeries& original, std::vector<FoundMend>& mends, const Master& master,
                        const MendSettings& settings) {
  const int32_t shift = mends.empty() ? 0 : mends.back().shift;
  std::optional<double> before = t_of(original, shift, master, settings.min_overlap);
  size_t kept = 0;
  while (before && kept < mends.size()) {
    // The mark sits on the second mend of a pair, so the look is one ahead: with mends[1] marked,
    // the first step takes mends 0 and 1 together.
    const size_t step = kept + 1 < mends.size() && mends[kept + 1].paired ? 2 : 1;
    const std::optional<MendingSeries> series =
        with_mends(original, std::span<const FoundMend>(mends.data(), kept + step));
    const std::optional<double> after = series ? t_of(*series, shift, master, settings.min_overlap) : std::nullopt;
    // The first step that falls short drops itself and all after it, since the later ones were
    // found on a series holding it.
    if (!after || *after < least_mended_t(*before, settings)) break;
    for (size_t j = kept; j < kept + step; ++j) {
      mends[j].t_before = *before;
      mends[j].t_after = *after;
    }
    kept += step;
    before = after;
  }
  mends.resize(kept);
}

void keep_mends_by_flags(const MendingSeries& original, MendSearch& search, const Master& master,
                         const MendSettings& settings) {
  std::vector<FoundMend>& mends = search.mends;
  // Goes from the whole list down, so the first count that passes is the largest.
  for (size_t kept = mends.size(); kept > 0; --kept) {
    const std::span<const FoundMend> these(mends.data(), kept);
    const std::optional<MendingSeries> series = with_mends(original, these);
    if (!series) continue;
    const int32_t shift = mends[kept - 1].shift;
    const SegmentReport report = segments_of(*series, shift, master, settings);
    std::vector<Segment> flagged;
    std::copy_if(report.segments.begin(), report.segments.end(), std::back_inserter(flagged), a_year_off);
    const auto refused = [&](const FoundMend& m) {
      const int64_t year = int64_t{m.mend.year} + shift;
      return std::any_of(flagged.begin(), flagged.end(), [&](const Segment& s) { return reaches(s, year); });
    };
    if (std::any_of(these.begin(), these.end(), refused)) continue;
    mends.resize(kept);
    for (size_t j = 0; j < kept; ++j) {
      // No kept mend was refused, so each of these flags lies beyond the reach of all of them, and
      // one list serves for each.
      mends[j].flagged_apart = flagged;
      const std::optional<MendingSeries> upto = with_mends(original, std::span<const FoundMend>(mends.data(), j + 1));
      mends[j].segments_after = j + 1 == kept || !upto ? report : segments_of(*upto, mends[j].shift, master, settings);
    }
    search.last_year = static_cast<int32_t>(int64_t{series->last_year()} + shift);
    return;
  }
  // Reached with an empty list too: the series then stands unmended, at its own last year.
  mends.clear();
  search.last_year = original.last_year();
}

}  // namespace dating

/*
 * Decides whether a dated series takes its shifted position, weighing three signs against it:
 * located end errors, disagreeing segments and a short end segment that fits a year off.
 * end_fits_a_year_off finds the last sign, which the longer moved_whole takes as a flag and the
 * shorter one sets to false.
 */
#include "dating/whole_shift.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "dating/mend_ends.h"
#include "dating/prepared_series.h"

namespace dating {

bool segments_disagree(const SegmentReport& report) {
  return std::any_of(report.segments.begin(), report.segments.end(),
                     [](const Segment& g) { return g.flag_a || (g.flag_b && (g.best_lag == 1 || g.best_lag == -1)); });
}

bool moved_whole(const Placement& placement, const SegmentReport& at_best, const MendSearch& search,
                 bool outer_year_known) {
  return moved_whole(placement, at_best, false, search, outer_year_known);
}

bool moved_whole(const Placement& placement, const SegmentReport& at_best, bool end_a_year_off,
                 const MendSearch& search, bool outer_year_known) {
  if (!search.mends.empty() || placement.verdict != Verdict::dated || placement.shift == 0) return false;
  // With the outer year unknown the three signs are not consulted: a dated, nonzero shift without
  // mends is enough.
  if (!outer_year_known) return true;
  return search.end_errors.empty() && !segments_disagree(at_best) && !end_a_year_off;
}

bool end_fits_a_year_off(int32_t first_year, std::span<const double> values, int32_t shift, const Master& master,
                         const SegmentSettings& settings) {
  const PreparedSeries prepared = prepare_series(first_year, values);
  const auto residuals = static_cast<int64_t>(prepared.residuals.size());
  // From twice kShortSegment residuals on, the first and last windows share no year.
  if (residuals < 2 * kShortSegment) return false;
  const int64_t first = int64_t{prepared.residual_first_year()} + shift;
  for (const int64_t from : {first, first + residuals - kShortSegment}) {
    const std::optional<Segment> s =
        check_segment_at(prepared, shift, master, static_cast<int32_t>(from), kShortSegment, settings);
    // Here flag_a alone does not count, unlike in segments_disagree, and a window that yields no
    // segment is passed over.
    if (s && s->flag_b && std::abs(s->best_lag) == 1) return true;
  }
  return false;
}

}  // namespace dating

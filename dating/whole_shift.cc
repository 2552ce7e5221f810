#include "dating/whole_shift.h"

#include <algorithm>

namespace dating {

bool segments_disagree(const SegmentReport& report) {
  return std::any_of(report.segments.begin(), report.segments.end(),
                     [](const Segment& g) { return g.flag_a || (g.flag_b && (g.best_lag == 1 || g.best_lag == -1)); });
}

bool moved_whole(const Placement& placement, const SegmentReport& at_best, const MendSearch& search,
                 bool outer_year_known) {
  if (!search.mends.empty() || placement.verdict != Verdict::dated || placement.shift == 0) return false;
  if (!outer_year_known) return true;
  return search.end_errors.empty() && !segments_disagree(at_best);
}

}  // namespace dating

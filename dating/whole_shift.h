#pragma once
// Whether a series is moved whole, its line in the dates table a last year
// other than its own. A series whose parts disagree (some segment fits a
// year off, or an error is located near an end) holds a missing or false
// ring, not a wrong last year: with its outer year known (a file's own
// series checked against the rest of it) it is never moved whole, and keeps
// its own last year unless its mends are proposed. Without it (a floating
// series against a regional master) a whole shift stays possible.

#include "dating/mend_findings.h"
#include "dating/placement.h"
#include "dating/segment_check.h"

namespace dating {

// A segment below the critical r, or one that fits a year either side
// better, the mark of a ring missing or false; a far lag that wins by a
// little over a weak segment is chance.
bool segments_disagree(const SegmentReport& report);

// Whether the series placed by `placement`, whose segments at its best
// position are `at_best`, is moved to that position, away from its own
// years, in the dates table. Mended series take the last year of their
// mends instead.
bool moved_whole(const Placement& placement, const SegmentReport& at_best, const MendSearch& search,
                 bool outer_year_known);

}  // namespace dating

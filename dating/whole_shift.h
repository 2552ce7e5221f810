#pragma once
// Whether a series is moved whole, its line in the dates table a last year
// other than its own. A series whose parts disagree (some segment fits a
// year off, or an error is located near an end) holds a missing or false
// ring, not a wrong last year: with its outer year known (a file's own
// series checked against the rest of it) it is never moved whole, and keeps
// its own last year unless its mends are proposed. Without it (a floating
// series against a regional master) a whole shift stays possible.

#include <cstdint>
#include <span>

#include "dating/master.h"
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

// The same when, beside its segments, a short segment at an end of the
// series placed at its best position fits a year off (`end_a_year_off`): a
// series whose last year is known is not moved then either, its error near
// that end too weak to be said.
bool moved_whole(const Placement& placement, const SegmentReport& at_best, bool end_a_year_off,
                 const MendSearch& search, bool outer_year_known);

// Whether the first or the last short segment (kShortSegment years) of the
// series placed `shift` years from its own fits the master better a year
// either side: a lag change near that end, however weak.
bool end_fits_a_year_off(int32_t first_year, std::span<const double> values, int32_t shift, const Master& master,
                         const SegmentSettings& settings);

}  // namespace dating

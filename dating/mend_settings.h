#pragma once
// The settings of the search for mends.

#include <cstdint>
#include <optional>

#include "dating/file_fields.h"
#include "dating/placement.h"
#include "dating/segment_check.h"

namespace dating {

struct MendSettings {
  double min_gain = 1.5;  // t that the best mend must add
  // A mend is proposed only when the mended series dates, so its t must
  // reach the least t of dating (DatingSettings::min_t) as well.
  double min_t = DatingSettings{}.min_t;
  double near_t = 1.0;    // the run of years whose placing is within this of the best is where to look
  int32_t max_mends = 4;  // errors searched for in one series
  int32_t min_overlap = DatingSettings{}.min_overlap;  // years in common for a t, as dating's
  // Rings a mend must leave on either side of it, moved and kept, to be
  // judged as a mend inside the series: a shorter part holds no full
  // segment to check its new years by, and the rings near the ends of real
  // series (the pith's, the bark's) fit less well anyway, so that a mend
  // nearer an end must pass the rules of mend_ends.h.
  int32_t min_part = 50;
  SegmentSettings segments;
  // The series' last year is right (a file checked against itself): the
  // series is mended where it stands, never moved whole.
  bool outer_year_known = false;
  // The whole numbers of the values in their file, one a value, and its
  // limits: no merge is proposed whose sum the file cannot hold.
  std::optional<FileFields> file;
  // Off, every mend is scored in full, not first looked at quickly: the
  // bench's check that the first look drops no mend that full scoring picks.
  bool first_pass = true;
};

}  // namespace dating

#pragma once
// The search of a series for the ring that is missing or false inside it.
//
// Every ring is tried as the place of a missing ring (insert) and of a false
// one (merge), and each mended series, with the ring the mend makes as the
// mends table writes it (0 put in, the sum of two merged), is scored against
// the master (which should be the master without the series) by the t of
// dating: spline, prewhitening, Pearson at the position. The t that decides
// a mend is the t reported.
//
// With the outer year known (a file's own series checked against the rest
// of it) the series is tried where it stands only: a mend keeps the last
// year, and no series whose parts disagree is moved whole. Without it (a
// floating series), also one year either side, and at its best position
// and one year either side of it, so that a series whose longer inner part
// fits elsewhere is mended where its outer part fits.
//
// A mend is proposed when it raises t above the best of the unmended series
// at those positions by min_gain. The search then goes on on the mended
// series, for a second error; two errors of one series are each looked for
// again with the other applied.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/master.h"
#include "dating/mend.h"
#include "dating/mend_findings.h"
#include "dating/segment_check.h"
#include "dating/value_limits.h"

namespace dating {

struct MendSettings {
  double min_gain = 1.5;    // t that the best mend must add
  // A mend is proposed only when the mended series dates, so its t must
  // reach the least t of dating (DatingSettings::min_t) as well.
  double min_t = 3.5;
  double near_t = 1.0;      // the run of years whose placing is within this of the best is where to look
  int32_t max_mends = 4;    // errors searched for in one series
  int32_t min_overlap = 50; // years in common for a t
  // Rings a mend must leave on either side of it, moved and kept, to be
  // judged as a mend inside the series: a shorter part holds no full
  // segment to check its new years by, and the rings near the ends of real
  // series (the pith's, the bark's) fit less well anyway.
  int32_t min_part = 50;
  SegmentSettings segments;
  // The series' last year is right (a file checked against itself): the
  // series is mended where it stands, never moved whole.
  bool outer_year_known = false;
  // What the file holds of a ring: no merge is proposed whose sum it cannot hold.
  std::optional<ValueLimits> limits;
  // Off, every mend is scored in full, not first looked at quickly: the
  // bench's check that the first look drops no mend that full scoring picks.
  bool first_pass = true;
};

struct MendSearch {
  std::vector<FoundMend> mends;  // in the order found; each later one on the series mended so far
  std::vector<EndError> end_errors;  // located near an end, not mended
  // The last year at which the mended series fits the master: its own last
  // year when its outer part fits where it stands. Without a mend, its own.
  int32_t last_year = 0;
};

// `values[i]` belongs to first_year + i, as dating reads them. `best_shift`
// is the series' best whole position (from place_series), when it has one.
MendSearch search_mends(int32_t first_year, std::span<const double> values, const Master& master,
                        std::optional<int32_t> best_shift = std::nullopt, const MendSettings& settings = {});

// The mends of a search alone, in the order found, as apply_mends takes them.
std::vector<Mend> mends_of(const MendSearch& search);

}  // namespace dating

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
// at those positions by min_gain, to min_t at least. Of the mends that do,
// the one proposed is the one of highest placing: its t with the ring it
// makes counted at half weight (see mend_scoring.h), which weighs the
// master's value in the year (narrow for a ring lost, the year a merged sum
// fits) beside the alignment of the other rings. Beside it the search gives
// the years to look at: a list of at most five, highest placing first, each
// with its t, the master's value and the series' own two rings there, and
// the run of years around it whose placing stands within near_t.
//
// Mends are tried with kEndRings rings or more either side. One with fewer
// than min_part rings between it and an end is proposed only where short
// segments confirm it and no year more than two from it places it nearly as
// well; otherwise the search says the error is there and stops (see
// mend_ends.h). No merge is tried whose sum the file cannot hold.
//
// The search then goes on on the mended series, for a second error; where
// no single mend adds min_gain, two of opposite kinds that move the rings
// between them by a year are looked for together (see mend_pairs.h). Two
// errors or more are each looked for again with the others applied, kept
// step by step while each step adds min_gain, and kept up to the last after
// which no segment flagged at lag -1 or +1 reaches within kFlagReach years
// of a mend; flags farther off are said beside each mend.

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
  // series (the pith's, the bark's) fit less well anyway, so that a mend
  // nearer an end must pass the rules of mend_ends.h.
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

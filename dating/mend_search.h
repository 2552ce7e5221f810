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
#include "dating/mend_settings.h"

namespace dating {

// `values[i]` belongs to first_year + i, as dating reads them. `best_shift`
// is the series' best whole position (from place_series), when it has one.
MendSearch search_mends(int32_t first_year, std::span<const double> values, const Master& master,
                        std::optional<int32_t> best_shift = std::nullopt, const MendSettings& settings = {});

// The mends of a search alone, in the order found, as apply_mends takes them.
std::vector<Mend> mends_of(const MendSearch& search);

}  // namespace dating

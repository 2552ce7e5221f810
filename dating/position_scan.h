#pragma once
// The scores of a series at every position against a master: for each first
// year that gives at least `min_overlap` years in common, the correlation
// over those years (Pearson's r unless told) and its t.
//
// All positions are scored together. The sums of products are built by
// adding each series value, times the master values it meets, into the sums
// of every position at once; the sums of either side alone come from running
// totals, less the series values that fall on gaps of the master. The work is
// the number of year pairs the positions hold, not one pass over the master
// per position. Spearman's rho ranks the pairs of each position anew, so it
// takes one pass over them for each position.

#include <cstdint>
#include <span>
#include <vector>

#include "dating/correlation_choice.h"
#include "dating/master.h"

namespace dating {

// r over fewer pairs is ±1 or has no t. Placements ask for more
// (kLeastOverlap); this is the scan's own floor.
inline constexpr int32_t kFewestPairs = 3;

struct PositionScores {
  int64_t first_position = 0;    // the series' first year at position 0; position j has first_position + j
  std::vector<int32_t> overlap;  // years in common (gaps of the master left out)
  std::vector<double> r;         // 0 where the position has no score
  std::vector<double> t;         // 0 where the position has no score
  std::vector<uint8_t> scored;   // 1 where overlap >= min_overlap and both sides vary over it
};

// The series is `values`, one a year. The positions run from the one whose
// last min_overlap years meet the master's first years to the one whose first
// min_overlap years meet its last, so every position with enough years in
// common is there; there are none when the series or the master is shorter
// than min_overlap (taken as at least kFewestPairs), or the master's
// `present` is not as long as its values.
PositionScores score_positions(std::span<const double> values, const Master& master, int32_t min_overlap,
                               Correlation how = Correlation::pearson);

}  // namespace dating

#pragma once
// Spearman's rho of a series at every position against a master, for the
// scan of every position (score_positions). From one position to the next
// the master's years slide by one, so its values are kept in order as they
// slide, and the series' values are ranked by one walk through them in an
// order taken once: no sort at any position.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/master.h"

namespace dating {

struct RankedPosition {
  int32_t pairs = 0;          // years in common (gaps of the master left out)
  std::optional<double> rho;  // when pairs >= least and both sides vary
};

// Position j (0 .. positions - 1) pairs values[i] with master index
// shift + j + i, the master's gaps left out.
std::vector<RankedPosition> rank_positions(std::span<const double> values, const Master& master, int64_t shift,
                                           size_t positions, int64_t least);

}  // namespace dating

#pragma once
// Which of the mends a search proposes are kept. Every ring tried at every
// position raises t somewhere in any series, in noise too, so a gain alone
// proves nothing. The mends are kept only when the series as they write it
// (a ring put in of width 0, a merged one the sum of the two) is dated by the
// test every series meets, at the place the search found; and, where that
// place is more than a year from the series' own years, only when the series
// as it stands is dated there already.

#include <cstdint>
#include <optional>
#include <span>

#include "dating/master.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/position_score.h"

namespace dating {

struct KeptMends {
  // The search as given, or when its mends are refused none, with the
  // series' own last year.
  MendSearch search;
  // Of the series as the mends write it, at the shift of the last mend; only
  // with mends kept.
  std::optional<PositionScore> score;
};

// `values[i]` belongs to first_year + i, as dating reads them (read_values),
// the values the search was given; `master` the one it searched against.
KeptMends keep_mends(MendSearch search, int32_t first_year, std::span<const double> values, const Master& master,
                     const DatingSettings& settings = {});

}  // namespace dating

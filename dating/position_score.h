#pragma once
// The score of a series at one position against a master: the correlation
// of its residuals with the master's values over the years they share (gaps
// of the master left out), Pearson's r unless told, and its t, as the scan of
// every position gives it.

#include <cstdint>
#include <optional>

#include "dating/correlation.h"
#include "dating/correlation_choice.h"
#include "dating/master.h"
#include "dating/prepared_series.h"

namespace dating {

struct PositionScore {
  int32_t overlap = 0;  // years in common
  double r = 0.0;
  double t = 0.0;
};

// The sums over the pairs of years the series, placed `shift` years from
// its own years, shares with the master (none for a flat series).
PairSums pair_sums_at(const PreparedSeries& series, int32_t shift, const Master& master);

// The pair of the series' residual `i` with the master, placed as above:
// none where the master has no value.
PairSums pair_at(const PreparedSeries& series, size_t i, int32_t shift, const Master& master);

// The series placed `shift` years from its own years (0: where it stands).
// Nothing when fewer than min_overlap years (at least 3) are shared, or
// either side does not vary over them.
std::optional<PositionScore> score_at(const PreparedSeries& series, int32_t shift, const Master& master,
                                      int32_t min_overlap = 3, Correlation how = Correlation::pearson);

}  // namespace dating

/*
 * Scores a single position in one pass over the years shared by the residuals and the master,
 * gathering the pair sums that give r and then t. A position without a score yields nothing, which
 * callers can tell from a t of 0.
 */
#include "dating/position_score.h"

#include <algorithm>

#include "dating/correlation.h"

namespace dating {

std::optional<PositionScore> score_at(const PreparedSeries& series, int32_t shift, const Master& master,
                                      int32_t min_overlap) {
  if (series.flat || master.present.size() != master.values.size()) return std::nullopt;
  // The master index that residual 0 meets: residuals from 1902, shifted by 3, against a master
  // from 1900 give 5. A negative offset skips the residuals before the master starts.
  const int64_t offset = int64_t{series.residual_first_year()} + shift - master.first_year;
  const auto master_years = static_cast<int64_t>(master.values.size());
  const int64_t from = std::max<int64_t>(0, -offset);
  // Without shared years `to` is not above `from`, the loop does not run, and the count of 0 fails
  // the test below.
  const int64_t to = std::min<int64_t>(static_cast<int64_t>(series.residuals.size()), master_years - offset);
  PairSums sums;
  for (int64_t i = from; i < to; ++i) {
    const auto m = static_cast<size_t>(i + offset);
    if (!master.present[m]) continue;
    const double x = series.residuals[static_cast<size_t>(i)];
    const double y = master.values[m];
    ++sums.n;
    sums.x += x;
    sums.y += y;
    sums.xx += x * x;
    sums.yy += y * y;
    sums.xy += x * y;
  }
  if (sums.n < std::max<int64_t>(min_overlap, 3)) return std::nullopt;
  const std::optional<double> r = pearson_r(sums);
  if (!r) return std::nullopt;
  return PositionScore{static_cast<int32_t>(sums.n), *r, student_t(*r, sums.n)};
}

}  // namespace dating

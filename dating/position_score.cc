#include "dating/position_score.h"

#include <algorithm>

#include "dating/correlation.h"

namespace dating {

PairSums pair_sums_at(const PreparedSeries& series, int32_t shift, const Master& master) {
  if (series.flat || master.present.size() != master.values.size()) return {};
  const int64_t offset = int64_t{series.residual_first_year()} + shift - master.first_year;
  const auto master_years = static_cast<int64_t>(master.values.size());
  const int64_t from = std::max<int64_t>(0, -offset);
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
  return sums;
}

PairSums pair_at(const PreparedSeries& series, size_t i, int32_t shift, const Master& master) {
  const int64_t m = int64_t{series.residual_first_year()} + static_cast<int64_t>(i) + shift - master.first_year;
  if (series.flat || i >= series.residuals.size() || m < 0 || m >= static_cast<int64_t>(master.values.size()) ||
      master.present.size() != master.values.size() || !master.present[static_cast<size_t>(m)]) {
    return {};
  }
  const double x = series.residuals[i];
  const double y = master.values[static_cast<size_t>(m)];
  return {1, x, y, x * x, y * y, x * y};
}

std::optional<PositionScore> score_at(const PreparedSeries& series, int32_t shift, const Master& master,
                                      int32_t min_overlap) {
  if (series.flat || master.present.size() != master.values.size()) return std::nullopt;
  const PairSums sums = pair_sums_at(series, shift, master);
  if (sums.n < std::max<int64_t>(min_overlap, 3)) return std::nullopt;
  const std::optional<double> r = pearson_r(sums);
  if (!r) return std::nullopt;
  return PositionScore{static_cast<int32_t>(sums.n), *r, student_t(*r, sums.n)};
}

}  // namespace dating

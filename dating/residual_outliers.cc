/*
 * Scores each residual of a varying series by its distance from that series' own mean in standard
 * deviations, and keeps those beyond the limit on either side.
 */
#include "dating/residual_outliers.h"

#include <cmath>

#include "dating/spread.h"

namespace dating {

std::vector<ResidualOutlier> residual_outliers(std::span<const PreparedSeries> series) {
  std::vector<ResidualOutlier> out;
  for (size_t k = 0; k < series.size(); ++k) {
    const PreparedSeries& s = series[k];
    if (s.flat) continue;
    const Spread spread = spread_of(s.residuals);
    if (!spread.sd || !(*spread.sd > 0.0)) continue;
    for (size_t i = 0; i < s.residuals.size(); ++i) {
      const double deviations = (s.residuals[i] - *spread.mean) / *spread.sd;
      // Negated so that a NaN is skipped too; with mean 0 and sd 0.2, a residual of -0.7 gives
      // -3.5 and is kept.
      if (!(std::fabs(deviations) > kOutlierDeviations)) continue;
      const auto year = static_cast<int32_t>(int64_t{s.residual_first_year()} + static_cast<int64_t>(i));
      out.push_back({k, year, s.residuals[i], deviations});
    }
  }
  return out;
}

}  // namespace dating

#include "dating/prepared_series.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dating/detrend.h"

namespace dating {

PreparedSeries prepare_series(int32_t first_year, std::span<const double> values, double wavelength) {
  PreparedSeries series;
  series.first_year = first_year;
  series.count = static_cast<int32_t>(values.size());
  if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) {
    series.flat = true;
    series.residuals.assign(values.size(), 0.0);
    return series;
  }
  const Detrended detrended = detrend(values, wavelength);
  Prewhitened prewhitened = prewhiten(detrended.index);
  series.order = prewhitened.model.order;
  series.phi = prewhitened.model.phi;
  series.mean_curve = detrended.mean_curve;
  series.flat = without_variation(detrended.index);
  series.residuals = std::move(prewhitened.residuals);
  return series;
}

}  // namespace dating

/*
 * Divides each value by the spline's value for its year, or all by one mean where the spline can't
 * serve as a divisor.
 */
#include "dating/detrend.h"

#include <algorithm>
#include <cstddef>

namespace dating {
namespace {

double mean_of(std::span<const double> values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

}  // namespace

Detrended detrend(std::span<const double> values, double wavelength) {
  Detrended result;
  std::vector<double> curve = smoothing_spline(values, wavelength);
  // The negated test also catches a NaN, which c <= 0.0 would let through into the division below.
  if (std::any_of(curve.begin(), curve.end(), [](double c) { return !(c > 0.0); })) {
    result.mean_curve = true;
    const double mean = mean_of(values);
    if (!(mean > 0.0)) {
      result.index.assign(values.size(), 1.0);
      return result;
    }
    std::fill(curve.begin(), curve.end(), mean);
  }
  result.index.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) result.index[i] = values[i] / curve[i];
  return result;
}

}  // namespace dating

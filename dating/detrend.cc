/*
 * Finds the curve first, then divides by it; an emptied curve is how detrend_curve tells detrend
 * that there is nothing to divide by.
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

DetrendCurve detrend_curve(std::span<const double> values, double wavelength) {
  DetrendCurve result{smoothing_spline(values, wavelength), false};
  // One year at or below zero, or NaN, replaces the whole curve, as a quotient there would be
  // meaningless.
  if (std::any_of(result.curve.begin(), result.curve.end(), [](double c) { return !(c > 0.0); })) {
    result.mean_curve = true;
    const double mean = mean_of(values);
    if (!(mean > 0.0)) {
      result.curve.clear();
      return result;
    }
    std::fill(result.curve.begin(), result.curve.end(), mean);
  }
  return result;
}

Detrended detrend(std::span<const double> values, double wavelength) {
  const DetrendCurve curve = detrend_curve(values, wavelength);
  Detrended result{{}, curve.mean_curve};
  // The lengths differ once the curve was cleared; the index is then flat at 1, and mean_curve
  // stays true.
  if (curve.curve.size() != values.size()) {
    result.index.assign(values.size(), 1.0);
    return result;
  }
  result.index.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) result.index[i] = values[i] / curve.curve[i];
  return result;
}

}  // namespace dating

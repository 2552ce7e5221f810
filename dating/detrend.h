#pragma once
// Detrending: a series divided, year by year, by its smoothing spline, so that
// what is left is the year-to-year growth that trees of a region share.

#include <span>
#include <vector>

#include "dating/spline.h"

namespace dating {

struct Detrended {
  std::vector<double> index;  // value / curve, year by year
  // The spline fell to zero or below somewhere, so the series' mean served as
  // the curve of every year. A mean that is not positive either gives an index
  // of 1 throughout: nothing to date by.
  bool mean_curve = false;
};

Detrended detrend(std::span<const double> values, double wavelength = kStandardWavelength);

// The curve that detrend divides the values by: the spline, or where it is
// not positive somewhere the series' mean throughout (none when that is not
// positive either).
struct DetrendCurve {
  std::vector<double> curve;
  bool mean_curve = false;
};
DetrendCurve detrend_curve(std::span<const double> values, double wavelength = kStandardWavelength);

}  // namespace dating

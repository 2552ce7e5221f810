#pragma once
// A series made ready for dating: detrended by the spline, then prewhitened.
// Series to date, series of a measurement master and a chronology master all
// pass through here, so that all of them are compared alike.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/autoregression.h"
#include "dating/spline.h"

namespace dating {

struct PreparedSeries {
  int32_t first_year = 0;  // of the first value given
  int32_t count = 0;       // values given
  int32_t order = 0;       // the residuals begin `order` years after first_year
  std::array<double, kMaxOrder> phi{};
  bool mean_curve = false;  // the spline was not positive somewhere: the mean was the curve
  // Nothing to date by: the values do not vary, or one of them is not a
  // finite number. Its residuals are all 0 and no position scores.
  bool flat = false;
  std::vector<double> residuals;  // residuals[i] belongs to the year residual_first_year() + i

  int32_t residual_first_year() const {
    return static_cast<int32_t>(static_cast<int64_t>(first_year) + order);
  }
};

// `values[i]` belongs to the year first_year + i; there are fewer than 2^31 of them.
PreparedSeries prepare_series(int32_t first_year, std::span<const double> values,
                              double wavelength = kStandardWavelength);

}  // namespace dating

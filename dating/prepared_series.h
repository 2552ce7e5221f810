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
  // Values of the series as read that were left out before and after those
  // given (see read_values); its years as read run from first_year -
  // left_out_before for left_out_before + count + left_out_after years.
  int32_t left_out_before = 0;
  int32_t left_out_after = 0;
  int32_t order = 0;  // the residuals begin `order` years after first_year
  std::array<double, kMaxOrder> phi{};
  bool mean_curve = false;  // the spline was not positive somewhere: the mean was the curve
  // Nothing to date by: the values do not vary, or one of them is not a
  // finite number. Its residuals are all 0 and no position scores.
  bool flat = false;
  std::vector<double> residuals;  // residuals[i] belongs to the year residual_first_year() + i

  int32_t residual_first_year() const { return static_cast<int32_t>(static_cast<int64_t>(first_year) + order); }
};

// `values[i]` belongs to the year first_year + i; there are fewer than 2^31 of them.
PreparedSeries prepare_series(int32_t first_year, std::span<const double> values,
                              double wavelength = kStandardWavelength);

// The values that dating uses of a series as read. Archives mark an absent or
// unreadable ring by a negative value (-999 mostly): inside the series it is a
// ring of width 0; at either end it is left out, so that the series is placed
// by the years that have values. A series of negative values only keeps none.
struct ReadValues {
  int32_t first_year = 0;  // of values[0]
  std::vector<double> values;
  int32_t left_out_before = 0;
  int32_t left_out_after = 0;
};

ReadValues read_values(int32_t first_year, std::span<const double> as_read);

// A series as read prepared by its read_values, remembering what was left out.
PreparedSeries prepare_read_series(int32_t first_year, std::span<const double> as_read,
                                   double wavelength = kStandardWavelength);

}  // namespace dating

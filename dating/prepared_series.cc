/*
 * Makes a series ready for dating: values as read lose their absent ends, are divided by a curve
 * into indices, and are prewhitened into residuals. What was cut from the ends is kept as counts,
 * so that a placement can still speak of the years as read.
 */
#include "dating/prepared_series.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "dating/detrend.h"

namespace dating {

PreparedSeries prepare_series(int32_t first_year, std::span<const double> values, double wavelength) {
  PreparedSeries series;
  series.first_year = first_year;
  series.count = static_cast<int32_t>(values.size());
  // One value that is not finite would spread through the curve to the others, so such a series is
  // marked flat before detrending, and score_at gives it no score.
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

// Read from 1900, the values -1, -1, 5, -1, 3, -1 become 5, 0, 3 from 1902, with two left out
// before and one after.
ReadValues read_values(int32_t first_year, std::span<const double> as_read) {
  const auto absent = [](double v) { return v < 0.0; };
  const auto first = std::find_if_not(as_read.begin(), as_read.end(), absent);
  // The search from the back stops at `first`, so a series of nothing but absent values comes out
  // empty, with all of them counted as before and none after.
  const auto end = std::find_if_not(as_read.rbegin(), std::make_reverse_iterator(first), absent).base();
  ReadValues read;
  read.left_out_before = static_cast<int32_t>(first - as_read.begin());
  read.left_out_after = static_cast<int32_t>(as_read.end() - end);
  read.first_year = static_cast<int32_t>(int64_t{first_year} + read.left_out_before);
  read.values.assign(first, end);
  std::replace_if(read.values.begin(), read.values.end(), absent, 0.0);
  return read;
}

PreparedSeries prepare_read_series(int32_t first_year, std::span<const double> as_read, double wavelength) {
  const ReadValues read = read_values(first_year, as_read);
  PreparedSeries series = prepare_series(read.first_year, read.values, wavelength);
  series.left_out_before = read.left_out_before;
  series.left_out_after = read.left_out_after;
  return series;
}

}  // namespace dating

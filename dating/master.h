#pragma once
// The master chronology that series are dated against: one prewhitened value
// a year, with gaps where no series speaks for the year.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/prepared_series.h"
#include "dating/spline.h"

namespace dating {

struct Master {
  int32_t first_year = 0;
  std::vector<double> values;    // values[i] belongs to the year first_year + i
  std::vector<uint8_t> present;  // 0 marks a gap; the value there is 0 and takes no part
};

// A chronology as master: its index, as read (see read_values), detrended and
// prewhitened as every series is, so it has no gaps. Its first `order` years
// with values have no value here and are not part of it.
Master chronology_master(int32_t first_year, std::span<const double> index, double wavelength = kStandardWavelength);

// The years of `master` that hold a value.
int32_t years_with_values(const Master& master);

// True when two years with values differ: nothing can be dated against a
// master that does not vary.
bool varies(const Master& master);

// The master of measurement series: year by year, the biweight mean of the
// residuals of every series that has one that year, over the years from the
// earliest residual to the latest; a year without any is a gap. Flat series
// take no part. The residuals of each year are kept in order, so that the
// master without one series (to date that series against the others) costs
// only the years of that series, with no sorting.
class MeasurementMaster {
 public:
  explicit MeasurementMaster(std::span<const PreparedSeries> series);

  // Where the residuals of series[k] lie among the master's years.
  struct YearSpan {
    size_t first = 0;
    size_t count = 0;
  };

  const Master& master() const { return all_; }

  // The master built from every series but series[k]: value for value the
  // master of the others, over the years of the whole master (a year that only
  // series[k] covered becomes a gap). A k out of range or of a flat series
  // gives the whole master.
  Master without(size_t k) const;

  size_t series_count() const { return series_years_.size(); }
  // The master's years that series[k] has a residual in (none for a flat one).
  YearSpan years_of(size_t k) const { return k < series_years_.size() ? series_years_[k] : YearSpan{}; }
  // The residuals of master year `year` (an index into the master's values),
  // in rising order, and the series each belongs to, side by side.
  std::span<const double> year_values(size_t year) const { return year_part(values_, year); }
  std::span<const uint32_t> year_series(size_t year) const { return year_part(series_of_, year); }

 private:
  void fill_years(std::span<const PreparedSeries> series, size_t years);
  // The biweight of the year's values, less those of series `left_out`.
  double year_value(size_t year, size_t left_out, std::vector<double>& scratch) const;

  template <typename T>
  std::span<const T> year_part(const std::vector<T>& all, size_t year) const {
    return std::span<const T>(all).subspan(year_start_[year], year_start_[year + 1] - year_start_[year]);
  }

  Master all_;
  std::vector<YearSpan> series_years_;
  std::vector<size_t> year_start_;   // the residuals of year i are year_start_[i] .. year_start_[i + 1] - 1
  std::vector<double> values_;       // every year's residuals, in rising order within each year
  std::vector<uint32_t> series_of_;  // the series of each of values_
};

}  // namespace dating

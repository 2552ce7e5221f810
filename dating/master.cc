/*
 * Makes the master that series are dated against, either from one chronology's residuals or from
 * many series' residuals year by year. For many series, the constructor finds the span, counts the
 * residuals of each year, turns the counts into offsets, and has fill_years place and sort the
 * values in one flat array. Each year's value is then a biweight mean of its slice, and without
 * repeats that last step for one series' years alone.
 */
#include "dating/master.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

#include "dating/biweight.h"

namespace dating {

Master chronology_master(int32_t first_year, std::span<const double> index, double wavelength) {
  PreparedSeries prepared = prepare_read_series(first_year, index, wavelength);
  Master master;
  master.first_year = prepared.residual_first_year();
  master.values = std::move(prepared.residuals);
  master.present.assign(master.values.size(), 1);
  return master;
}

int32_t years_with_values(const Master& master) {
  return static_cast<int32_t>(std::count(master.present.begin(), master.present.end(), uint8_t{1}));
}

bool varies(const Master& master) {
  std::optional<double> seen;
  for (size_t i = 0; i < master.values.size(); ++i) {
    if (!master.present[i]) continue;
    // Comparing each value with the one before is enough: if no neighbours differ, all are equal.
    if (seen && master.values[i] != *seen) return true;
    seen = master.values[i];
  }
  return false;
}

MeasurementMaster::MeasurementMaster(std::span<const PreparedSeries> series) {
  auto takes_part = [](const PreparedSeries& s) { return !s.flat && !s.residuals.empty(); };
  int64_t first = std::numeric_limits<int64_t>::max();
  int64_t end = std::numeric_limits<int64_t>::min();
  for (const PreparedSeries& s : series) {
    if (!takes_part(s)) continue;
    first = std::min<int64_t>(first, s.residual_first_year());
    end = std::max<int64_t>(end, s.residual_first_year() + static_cast<int64_t>(s.residuals.size()));
  }
  series_years_.resize(series.size());
  // With no series taking part, first and end keep their starting extremes and the master stays
  // empty. series_years_ is sized before this, so series_count and years_of still answer.
  if (first >= end) return;
  all_.first_year = static_cast<int32_t>(first);
  const auto years = static_cast<size_t>(end - first);
  year_start_.assign(years + 1, 0);
  for (size_t k = 0; k < series.size(); ++k) {
    if (!takes_part(series[k])) continue;
    series_years_[k] = {static_cast<size_t>(series[k].residual_first_year() - first), series[k].residuals.size()};
    // Counts go one slot ahead so that the running sum below turns them into starts: years with 2,
    // 0 and 3 residuals give 0, 2, 0, 3 and then 0, 2, 2, 5.
    for (size_t i = 0; i < series_years_[k].count; ++i) ++year_start_[series_years_[k].first + i + 1];
  }
  for (size_t y = 0; y < years; ++y) year_start_[y + 1] += year_start_[y];
  fill_years(series, years);
  all_.values.assign(years, 0.0);
  all_.present.assign(years, 0);
  std::vector<double> scratch;
  for (size_t y = 0; y < years; ++y) {
    all_.present[y] = year_start_[y + 1] > year_start_[y] ? 1 : 0;
    // No series has the index series.size(), so nothing is left out here.
    all_.values[y] = year_value(y, series.size(), scratch);
  }
}

// Each year's residuals, sorted, beside the series they belong to; a year
// at a time, so that no more than one year's pairs are held apart.
void MeasurementMaster::fill_years(std::span<const PreparedSeries> series, size_t years) {
  values_.resize(year_start_[years]);
  series_of_.resize(year_start_[years]);
  // The next free slot of each year, a copy because year_start_ itself must keep the bounds.
  std::vector<size_t> filled(year_start_.begin(), year_start_.end() - 1);
  for (size_t k = 0; k < series.size(); ++k) {
    for (size_t i = 0; i < series_years_[k].count; ++i) {
      const size_t e = filled[series_years_[k].first + i]++;
      values_[e] = series[k].residuals[i];
      series_of_[e] = static_cast<uint32_t>(k);
    }
  }
  std::vector<std::pair<double, uint32_t>> year;
  for (size_t y = 0; y < years; ++y) {
    year.clear();
    for (size_t e = year_start_[y]; e < year_start_[y + 1]; ++e) year.emplace_back(values_[e], series_of_[e]);
    std::sort(year.begin(), year.end());  // by value, then by series: the same order however sorted
    for (size_t e = year_start_[y]; e < year_start_[y + 1]; ++e) {
      values_[e] = year[e - year_start_[y]].first;
      series_of_[e] = year[e - year_start_[y]].second;
    }
  }
}

// Leaves the values it used in scratch, which without reads afterwards to tell a gap. The slice is
// already sorted and filtering keeps its order, so no sort is needed; fill_years must have run
// first.
double MeasurementMaster::year_value(size_t year, size_t left_out, std::vector<double>& scratch) const {
  scratch.clear();
  for (size_t e = year_start_[year]; e < year_start_[year + 1]; ++e) {
    if (series_of_[e] != left_out) scratch.push_back(values_[e]);
  }
  return biweight_mean_of_sorted(scratch);
}

Master MeasurementMaster::without(size_t k) const {
  Master master = all_;
  if (k >= series_years_.size()) return master;
  std::vector<double> scratch;
  const YearSpan years = series_years_[k];
  // A flat series has a span of count 0, so the loop does not run and the whole master is
  // returned.
  for (size_t y = years.first; y < years.first + years.count; ++y) {
    master.values[y] = year_value(y, k, scratch);
    master.present[y] = scratch.empty() ? 0 : 1;
  }
  return master;
}

}  // namespace dating

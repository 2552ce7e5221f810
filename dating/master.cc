#include "dating/master.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "dating/biweight.h"

namespace dating {

Master chronology_master(int32_t first_year, std::span<const double> index, double wavelength) {
  PreparedSeries prepared = prepare_series(first_year, index, wavelength);
  Master master;
  master.first_year = prepared.residual_first_year();
  master.values = std::move(prepared.residuals);
  master.present.assign(master.values.size(), 1);
  return master;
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
  if (first >= end) return;
  all_.first_year = static_cast<int32_t>(first);
  const auto years = static_cast<size_t>(end - first);
  std::vector<size_t> depth(years, 0);
  for (size_t k = 0; k < series.size(); ++k) {
    if (!takes_part(series[k])) continue;
    series_years_[k] = {static_cast<size_t>(series[k].residual_first_year() - first), series[k].residuals.size()};
    for (size_t i = 0; i < series_years_[k].count; ++i) ++depth[series_years_[k].first + i];
  }
  year_start_.assign(years + 1, 0);
  for (size_t y = 0; y < years; ++y) year_start_[y + 1] = year_start_[y] + depth[y];
  entry_value_.resize(year_start_[years]);
  entry_series_.resize(year_start_[years]);
  std::vector<size_t> filled(year_start_.begin(), year_start_.end() - 1);
  for (size_t k = 0; k < series.size(); ++k) {
    for (size_t i = 0; i < series_years_[k].count; ++i) {
      const size_t at = filled[series_years_[k].first + i]++;
      entry_value_[at] = series[k].residuals[i];
      entry_series_[at] = static_cast<uint32_t>(k);
    }
  }
  all_.values.assign(years, 0.0);
  all_.present.assign(years, 0);
  std::vector<double> scratch;
  for (size_t y = 0; y < years; ++y) {
    if (depth[y] == 0) continue;
    const std::span<const double> year_values(entry_value_.data() + year_start_[y], depth[y]);
    all_.values[y] = biweight_mean(year_values, scratch);
    all_.present[y] = 1;
  }
}

Master MeasurementMaster::without(size_t k) const {
  Master master = all_;
  if (k >= series_years_.size()) return master;
  std::vector<double> others;
  std::vector<double> scratch;
  const Placement years = series_years_[k];
  for (size_t y = years.first; y < years.first + years.count; ++y) {
    others.clear();
    for (size_t e = year_start_[y]; e < year_start_[y + 1]; ++e) {
      if (entry_series_[e] != k) others.push_back(entry_value_[e]);
    }
    master.present[y] = others.empty() ? 0 : 1;
    master.values[y] = others.empty() ? 0.0 : biweight_mean(others, scratch);
  }
  return master;
}

}  // namespace dating

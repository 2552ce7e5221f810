/*
 * Gathers the series' indices into a chronology by year, and sums up a master in a few figures.
 * The depth, span and count of years come from the prepared series, while sensitivity and
 * autocorrelation come from the chronology passed in, so the two may cover different years.
 */
#include "dating/master_statistics.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "dating/biweight.h"
#include "dating/series_statistics.h"

namespace dating {

IndexChronology index_chronology(std::span<const SeriesIndex> series) {
  int64_t first = std::numeric_limits<int64_t>::max(), end = std::numeric_limits<int64_t>::min();
  for (const SeriesIndex& s : series) {
    // An empty series must not stretch the span with its first year.
    if (s.values.empty()) continue;
    first = std::min<int64_t>(first, s.first_year);
    end = std::max(end, s.end_year());
  }
  IndexChronology out;
  if (first >= end) return out;
  out.first_year = static_cast<int32_t>(first);
  std::vector<std::vector<double>> years(static_cast<size_t>(end - first));
  for (const SeriesIndex& s : series) {
    // For an empty series this may lie outside the span, but the loop below then never uses it.
    const auto from = static_cast<size_t>(s.first_year - first);
    for (size_t i = 0; i < s.values.size(); ++i) years[from + i].push_back(s.values[i]);
  }
  std::vector<double> scratch;
  for (const std::vector<double>& year : years) {
    out.values.push_back(biweight_mean(year, scratch));
    out.present.push_back(year.empty() ? 0 : 1);
  }
  return out;
}

MasterStatistics master_statistics(std::span<const PreparedSeries> series, const IndexChronology& chronology) {
  MasterStatistics out;
  out.depth = sample_depth(series);
  const std::vector<int32_t>& depth = out.depth.series;
  // Without any depth the years and their count stay 0.
  if (!depth.empty()) {
    out.first_year = out.depth.first_year;
    // The last year is inclusive: 100 years from 1900 end in 1999. The sum is taken in 64 bits
    // before narrowing.
    out.last_year = static_cast<int32_t>(int64_t{out.first_year} + static_cast<int64_t>(depth.size()) - 1);
    // Years of depth 0 inside the span are not counted, so this can be less than the span's
    // length.
    out.years_with_values =
        static_cast<int32_t>(std::count_if(depth.begin(), depth.end(), [](int32_t n) { return n > 0; }));
  }
  out.mean_sensitivity = mean_sensitivity(chronology.values, chronology.present);
  out.first_order_autocorrelation = first_order_autocorrelation(chronology.values, chronology.present);
  return out;
}

}  // namespace dating

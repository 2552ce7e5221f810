/*
 * Gathers the figures of one collection from two parallel views of its series: the widths as read
 * give size, span, memory and depth, and the prepared series give intercorrelation and outliers.
 * Later steps feed on earlier ones: each spread is taken from an r list already filled, and the
 * expressed signal needs both rbar and the depth. The series indices are made once and serve both
 * rbar and the master.
 */
#include "dating/collection_summary.h"

#include <algorithm>
#include <optional>

#include "dating/dplr_intercorrelation.h"
#include "dating/series_index.h"

namespace dating {
namespace {

// The size and span of the collection.
void count_widths(CollectionSummary& out, std::span<const ReadValues> read) {
  out.series = static_cast<int32_t>(read.size());
  int64_t first = 0, last = 0;
  for (const ReadValues& s : read) {
    if (s.values.empty()) continue;
    const int64_t end = int64_t{s.first_year} + static_cast<int64_t>(s.values.size()) - 1;
    // A ring count still at 0 marks the first series with widths, so the span must be updated
    // before the count grows. With 50 widths from 1900, end is 1900 + 50 - 1 = 1949.
    first = out.rings == 0 ? s.first_year : std::min<int64_t>(first, s.first_year);
    last = out.rings == 0 ? end : std::max(last, end);
    out.rings += static_cast<int64_t>(s.values.size());
  }
  out.first_year = static_cast<int32_t>(first);
  out.last_year = static_cast<int32_t>(last);
  // Series without widths still count in the divisor: 100 rings in two series, one of them empty,
  // give 50.
  if (out.series > 0) out.mean_length = static_cast<double>(out.rings) / static_cast<double>(out.series);
}

// The spreads of sens1 and AC1 over the series of 2 widths or more.
void spread_statistics(CollectionSummary& out, std::span<const ReadValues> read) {
  std::vector<double> sensitivity, autocorrelation;
  for (const ReadValues& s : read) {
    if (s.values.size() < 2) continue;
    sensitivity.push_back(mean_sensitivity(s.values));
    autocorrelation.push_back(first_order_autocorrelation(s.values));
  }
  out.mean_sensitivity = spread_of(sensitivity);
  out.first_order_autocorrelation = spread_of(autocorrelation);
}

// A series without an r is left out of the spread, not taken as 0.
Spread spread_of_present(const std::vector<std::optional<double>>& values) {
  std::vector<double> present;
  for (const std::optional<double>& v : values) {
    if (v) present.push_back(*v);
  }
  return spread_of(present);
}

}  // namespace

CollectionSummary summarize_collection(std::span<const ReadValues> read, std::span<const PreparedSeries> prepared,
                                       Correlation how, const EachIndex& each) {
  CollectionSummary out;
  count_widths(out, read);
  spread_statistics(out, read);
  out.intercorrelation = series_intercorrelation(prepared, how, each);
  out.intercorrelation_spread = spread_of_present(out.intercorrelation.r);
  out.dplr_intercorrelation = dplr_intercorrelation(read, each);
  out.dplr_intercorrelation_spread = spread_of_present(out.dplr_intercorrelation.r);
  std::vector<SeriesIndex> indices(read.size());
  // Sized beforehand, so that each call writes only its own slot and calls may overlap.
  each(read.size(), [&](size_t k) { indices[k] = series_index(read[k]); });
  out.rbar = rbar(indices, how, each);
  out.with_width = widths_depth(read);
  out.signal = expressed_signal(out.rbar.value, out.with_width);
  out.zero_rings = zero_rings(read);
  out.outliers = residual_outliers(prepared);
  out.master = master_statistics(prepared, index_chronology(indices));
  return out;
}

}  // namespace dating

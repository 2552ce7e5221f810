#pragma once
// rbar, the mean correlation between the trees of a collection: the mean r
// over every pair of series with at least 30 years in common, of the series'
// indices (each series over its spline, as dating detrends it, before
// prewhitening) over the years the pair shares; as the field's rbar.tot.
// Pearson's r unless told. A pair whose either side does not vary over its
// years gives no r and is left out.

#include <cstdint>
#include <optional>
#include <span>

#include "dating/correlation_choice.h"
#include "dating/each_index.h"
#include "dating/series_index.h"

namespace dating {

inline constexpr int32_t kRbarLeastOverlap = 30;

struct Rbar {
  std::optional<double> value;  // nothing without a pair
  int64_t pairs = 0;            // the pairs it is the mean of
};

// Of the series' indices (series_index). Every pair's r comes from sums over
// its years: the work is the number of years the pairs share, not of pairs
// times the collection's span. The pairs of each series with those after it
// are summed apart, on `each`, and the sums added in the series' order: the
// mean is the same however many threads run them.
Rbar rbar(std::span<const SeriesIndex> series, Correlation how = Correlation::pearson,
          const EachIndex& each = each_in_turn);

}  // namespace dating

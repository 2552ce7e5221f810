#pragma once
// A series' index as dating detrends it (value over its spline, year by
// year), before prewhitening: what rbar and the chronology of a collection
// are made of.

#include <cstdint>
#include <vector>

#include "dating/prepared_series.h"

namespace dating {

struct SeriesIndex {
  int32_t first_year = 0;
  std::vector<double> values;  // values[i] of the year first_year + i; none when the series has no index

  int64_t end_year() const { return int64_t{first_year} + static_cast<int64_t>(values.size()); }
};

// Of a series as dating reads its widths (read_values). A series with a value
// that is not a finite number, or whose index does not vary, has none: it
// has nothing to correlate by.
SeriesIndex series_index(const ReadValues& series);

}  // namespace dating

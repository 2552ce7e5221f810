#pragma once
// The sample depth of a collection, year by year, counted two ways that
// differ at the ends of series: how many series have a width in the year,
// and how many take part in the master in it. Prewhitening leaves a series'
// first `order` years without a residual, and a series without variation
// has none, so the master's depth is the lower; the field's tables give the
// first.

#include <cstdint>
#include <span>
#include <vector>

#include "dating/prepared_series.h"

namespace dating {

struct SampleDepth {
  int32_t first_year = 0;
  std::vector<int32_t> series;  // series[i] of the year first_year + i
};

// The series with a width each year (a ring of width 0 counts: read_values
// makes an absent ring inside a series one), over the years from the
// earliest width to the latest.
SampleDepth widths_depth(std::span<const ReadValues> series);

// The series in the master of `series` each year (a residual there, and
// not flat), over the years of that master.
SampleDepth sample_depth(std::span<const PreparedSeries> series);

}  // namespace dating

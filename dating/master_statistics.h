#pragma once
// The master's own statistics in the check of a collection: its span and
// depth as dating meets it (the prewhitened master), and the mean
// sensitivity and first-order autocorrelation of the collection's chronology
// before prewhitening, year by year the biweight mean of the series' indices.
// The prewhitened master's values lie about 0, where a relative change from
// ring to ring means nothing, and its memory is what prewhitening took out;
// its chronology of indices is what the field's tables give for a master.

#include <cstdint>
#include <span>
#include <vector>

#include "dating/prepared_series.h"
#include "dating/sample_depth.h"
#include "dating/series_index.h"

namespace dating {

struct IndexChronology {
  int32_t first_year = 0;
  std::vector<double> values;    // values[i] of the year first_year + i; 0 in a gap
  std::vector<uint8_t> present;  // 0 marks a year without any series
};

// Over the years from the earliest index to the latest.
IndexChronology index_chronology(std::span<const SeriesIndex> series);

struct MasterStatistics {
  int32_t first_year = 0;  // of the prewhitened master (none without its years)
  int32_t last_year = 0;
  int32_t years_with_values = 0;
  SampleDepth depth;  // the series in it each year (sample_depth)
  // Of the chronology, over the pairs of years that both have a value.
  double mean_sensitivity = 0.0;
  double first_order_autocorrelation = 0.0;
};

// Of the master of `series` and of `chronology` (index_chronology of the
// same series, or a chronology read as the master).
MasterStatistics master_statistics(std::span<const PreparedSeries> series, const IndexChronology& chronology);

}  // namespace dating

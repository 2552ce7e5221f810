#pragma once
// The numbers of the bench view of one series, what a dendrochronologist
// checks a verdict by: the series' r with the master in short bins at small
// lags (a ring missing shows as the best lag stepping from 0 to -1 at its
// year), its r in a window moving along its years (a weak stretch, or one
// misdated, shows as a dip), and its index beside the master's, the master's
// narrow years marked, to be held against the wood.

#include <cstdint>
#include <vector>

#include "dating/correlation_choice.h"
#include "dating/master.h"
#include "dating/master_statistics.h"
#include "dating/prepared_series.h"
#include "dating/segment_check.h"
#include "dating/series_index.h"

namespace dating {

inline constexpr int32_t kBenchBinYears = 20;
inline constexpr int32_t kBenchBinStep = 10;  // bins overlap by half
inline constexpr int32_t kBenchLags = 5;      // lags -5 to +5
inline constexpr int32_t kBenchWindowYears = 50;

struct SeriesBench {
  // 20-year bins from the years divisible by 10, each with its r at every
  // lag from -5 to +5 that the master covers.
  SegmentReport bins;
  // 50-year windows from every year the series shares with the master, r at lag 0.
  SegmentReport windows;
  SeriesIndex index;             // the series', at its years as read
  IndexChronology master_index;  // the master's, before prewhitening
  std::vector<int32_t> markers;  // the narrow years of the master's index (marker_years)
};

// Of the series at its years as read (`read` and `prepared` of it) against
// `master`, whose index before prewhitening is `master_index`; r by `how`.
SeriesBench series_bench(const ReadValues& read, const PreparedSeries& prepared, const Master& master,
                         IndexChronology master_index, Correlation how = Correlation::pearson);

}  // namespace dating

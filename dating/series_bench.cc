/*
 * Checks one series at its own years twice, in short bins over several lags and in a long window
 * moved year by year at lag 0, and sets its index beside the master's.
 */
#include "dating/series_bench.h"

#include <utility>

#include "dating/marker_years.h"

namespace dating {

SeriesBench series_bench(const ReadValues& read, const PreparedSeries& prepared, const Master& master,
                         IndexChronology master_index, Correlation how) {
  SeriesBench out;
  SegmentSettings bins;
  bins.length = kBenchBinYears;
  bins.step = kBenchBinStep;
  bins.max_lag = kBenchLags;
  bins.correlation = how;
  out.bins = check_segments_at(prepared, 0, master, bins);
  SegmentSettings windows;
  windows.length = kBenchWindowYears;
  windows.step = 1;
  windows.max_lag = 0;
  windows.correlation = how;
  out.windows = check_segments_at(prepared, 0, master, windows);
  out.index = series_index(read);
  // Must come before the move below, which gives the chronology away.
  out.markers = marker_years(master_index);
  out.master_index = std::move(master_index);
  return out;
}

}  // namespace dating

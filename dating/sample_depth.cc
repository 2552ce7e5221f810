#include "dating/sample_depth.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace dating {
namespace {

// Counts the series over the years [first, first + years) of each one.
struct SeriesYears {
  int64_t first = 0;
  int64_t years = 0;
};

SampleDepth depth_of_runs(std::span<const SeriesYears> runs) {
  int64_t first = std::numeric_limits<int64_t>::max(), end = std::numeric_limits<int64_t>::min();
  for (const SeriesYears& r : runs) {
    if (r.years <= 0) continue;
    first = std::min(first, r.first);
    end = std::max(end, r.first + r.years);
  }
  SampleDepth depth;
  if (first >= end) return depth;
  depth.first_year = static_cast<int32_t>(first);
  depth.series.assign(static_cast<size_t>(end - first), 0);
  for (const SeriesYears& r : runs) {
    for (int64_t i = 0; i < r.years; ++i) ++depth.series[static_cast<size_t>(r.first - first + i)];
  }
  return depth;
}

}  // namespace

SampleDepth widths_depth(std::span<const ReadValues> series) {
  std::vector<SeriesYears> runs;
  for (const ReadValues& s : series) runs.push_back({s.first_year, static_cast<int64_t>(s.values.size())});
  return depth_of_runs(runs);
}

// The master's years are those from the earliest residual of a series that
// takes part to the latest (see MeasurementMaster).
SampleDepth sample_depth(std::span<const PreparedSeries> series) {
  std::vector<SeriesYears> runs;
  for (const PreparedSeries& s : series) {
    if (!s.flat) runs.push_back({s.residual_first_year(), static_cast<int64_t>(s.residuals.size())});
  }
  return depth_of_runs(runs);
}

}  // namespace dating

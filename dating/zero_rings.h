#pragma once
// The rings of width 0 of a collection, the archives' mark of a ring absent
// from a radius (a negative mark inside a series reads as one): by series,
// as runs of years, and by year, how many series have one there. Rings
// absent from many series in one year are a year of the site; a run in one
// series, a stretch to look at on the wood.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/prepared_series.h"
#include "dating/year_runs.h"

namespace dating {

struct ZeroRingRun {
  size_t series = 0;  // index among the series given
  YearRun years;
};

struct ZeroRingYear {
  int32_t year = 0;
  int32_t series = 0;  // how many have a ring of 0 in it
};

struct ZeroRings {
  int64_t rings = 0;                // rings of width 0 in all
  std::vector<ZeroRingRun> runs;    // in the order of the series, then of the years
  std::vector<ZeroRingYear> years;  // every year with one, in rising order
};

// Of the series as dating reads their widths (read_values).
ZeroRings zero_rings(std::span<const ReadValues> series);

}  // namespace dating

#pragma once
// A region of synthetic trees for the dating tests: one climate shared by
// every tree, a master built from twelve of them, and more trees to date.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dating/master.h"
#include "dating/prepared_series.h"
#include "synthetic.h"

namespace dating_testing {

inline constexpr int32_t kClimateStart = 1000;
inline constexpr size_t kClimateYears = 700;

// The region's climate, year by year from kClimateStart.
inline const std::vector<double>& climate() {
  static const std::vector<double> c = normals(2024, kClimateYears);
  return c;
}

// Twelve trees of the region, 280 years each, staggered by 35 years.
inline const dating::Master& region_master() {
  static const dating::Master m = [] {
    std::vector<dating::PreparedSeries> trees;
    for (uint32_t k = 0; k < 12; ++k) {
      const size_t from = 35 * k;
      trees.push_back(dating::prepare_series(kClimateStart + static_cast<int32_t>(from),
                                             ring_widths(climate(), from, 280, 500 + k)));
    }
    return dating::MeasurementMaster(trees).master();
  }();
  return m;
}

// The ring widths of a tree of the region that grew from `first_year`.
inline std::vector<double> tree_widths(int32_t first_year, size_t years, uint32_t seed) {
  return ring_widths(climate(), static_cast<size_t>(first_year - kClimateStart), years, seed);
}

}  // namespace dating_testing

#pragma once
// The region's trees of region.h written as a decadal measurement file, as a
// master for dating whole files.

#include <cstdint>
#include <string>

#include "region.h"
#include "support/decadal_text.h"

namespace dating_testing {

// Twelve trees TREE0 .. TREE11 of 280 years, staggered by 35, over 1000-1664:
// the trees of region_master(); all but tree `left_out`, when there is one.
inline std::string region_trees_file(int32_t left_out = -1) {
  std::string text;
  for (int32_t k = 0; k < 12; ++k) {
    if (k == left_out) continue;
    const int32_t first = kClimateStart + 35 * k;
    text += testing_support::measurement_text("TREE" + std::to_string(k), first,
                                              tree_widths(first, 280, 500 + static_cast<uint32_t>(k)));
  }
  return text;
}

}  // namespace dating_testing

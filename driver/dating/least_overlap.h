#pragma once
// The fewest years a series and the master must have in common to be
// compared at all, whatever the settings ask: the command line takes no
// fewer, and the report says the overlap that was held to.

#include <algorithm>
#include <cstdint>

#include "dating/placement.h"

namespace driver {

inline constexpr int32_t kLeastOverlap = 3;

inline int32_t least_overlap(const dating::DatingSettings& settings) {
  return std::max(settings.min_overlap, kLeastOverlap);
}

}  // namespace driver

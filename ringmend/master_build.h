#pragma once
// The master of dating made of series as read, with the checks that say why
// some series give none.

#include <cstdint>
#include <span>
#include <string>

#include "dating/series_as_read.h"
#include "ringmend/ringmend.h"

namespace ringmend {

// A chronology read as measurements has its index and sample counts run
// together into values of hundreds of millimetres, which no tree grows.
inline constexpr double kWidestPlausibleWidth = 50.0;

MasterBuild build_master_of(std::span<const dating::SeriesAsRead> series, Kind kind, const std::string& name,
                            int32_t min_overlap);

}  // namespace ringmend

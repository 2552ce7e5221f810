#pragma once
// The kind of a file given without one, by its name.

#include <string_view>

#include "decadal/series_kind.h"

namespace driver {

// A name ending in ".crn", in any case, is a chronology file, any other a
// measurement file.
decadal::SeriesKind kind_for_name(std::string_view name);

}  // namespace driver

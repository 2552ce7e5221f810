#pragma once
// The kind of a file given without one, by its name: the library's rule, as
// the reader's kind.

#include <string_view>

#include "decadal/series_kind.h"
#include "ringmend/series_kinds.h"

namespace driver {

// A name ending in ".crn", in any case, is a chronology file, any other a
// measurement file.
inline decadal::SeriesKind kind_for_name(std::string_view name) {
  return ringmend::series_kind(ringmend::kind_for_name(name));
}

}  // namespace driver

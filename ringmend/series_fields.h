#pragma once
// A measurement series' values as its file holds them, in the plain values
// dating takes: the widths as read, the whole number each stands as in the
// series' unit, and the limits of a field. Both the dating, which proposes
// only the mends that can be written, and the mends of a table hand
// dating::apply_mends the same.

#include <cstdint>
#include <span>
#include <vector>

#include "dating/apply_mends.h"

namespace ringmend {

struct SeriesFields {
  std::vector<double> widths;
  std::vector<int64_t> fields;  // one a width
  int32_t end_marker = 0;       // the series' unit

  // Lends `fields`: the file's fields last as long as these do.
  dating::FileFields file() const;
};

// `values` of a series in the unit of `end_marker` (999 or -9999, as written).
SeriesFields series_fields(std::span<const float> values, int32_t end_marker);

}  // namespace ringmend

#pragma once
// A measurement series' values as its file holds them, in the plain values
// dating takes: the widths as read, the whole number each stands as in the
// series' unit, and the limits of a field. Both the dating, which proposes
// only the mends that can be written, and the run that writes them hand
// dating::apply_mends the same.

#include <cstdint>
#include <span>
#include <vector>

#include "dating/apply_mends.h"
#include "decadal/decadal_lines.h"

namespace driver {

struct SeriesFields {
  std::vector<double> widths;
  std::vector<int64_t> fields;  // one a width
  int32_t end_marker = 0;       // the series' unit

  // Lends `fields`: the file's fields last as long as these do.
  dating::FileFields file() const;
};

// `values` of a series whose reading met `end_marker` (its unit).
SeriesFields series_fields(std::span<const float> values, const decadal::RecordedEndMarker& end_marker);

}  // namespace driver

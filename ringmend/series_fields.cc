/*
 * Turns a series' single-precision widths into the doubles and whole numbers that dating works on,
 * kept side by side, index for index.
 */
#include "ringmend/series_fields.h"

#include "decadal/measurement_unit.h"

namespace ringmend {

dating::FileFields SeriesFields::file() const { return {fields, end_marker, decadal::kWidestMeasurementField}; }

SeriesFields series_fields(std::span<const float> values, int32_t end_marker) {
  SeriesFields held{{values.begin(), values.end()}, {}, end_marker};
  held.fields.reserve(values.size());
  for (const float v : values) held.fields.push_back(decadal::whole_in_unit(v, end_marker));
  return held;
}

}  // namespace ringmend

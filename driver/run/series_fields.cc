/*
 * Pairs each width with its whole number in the series' unit, in the same order.
 */
#include "driver/run/series_fields.h"

#include "decadal/measurement_unit.h"

namespace driver {

dating::FileFields SeriesFields::file() const { return {fields, end_marker, decadal::kWidestMeasurementField}; }

SeriesFields series_fields(std::span<const float> values, const decadal::RecordedEndMarker& end_marker) {
  // The end marker is set first because every conversion below depends on it.
  SeriesFields held{{values.begin(), values.end()}, {}, decadal::written_end_marker(end_marker)};
  held.fields.reserve(values.size());
  for (const float v : values) held.fields.push_back(decadal::whole_in_unit(v, held.end_marker));
  return held;
}

}  // namespace driver

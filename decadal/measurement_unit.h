#pragma once
// The unit of a measurement series, which its end marker tells: its values
// stand in the file as whole numbers of hundredths of a millimetre (ended by
// 999) or of thousandths (ended by -9999), each in a field of six columns.

#include <cstdint>

#include "decadal/decadal_lines.h"
#include "decadal/whole_number.h"

namespace decadal {

// The widest whole number the six columns of a value hold, and the most
// negative one.
inline constexpr int32_t kWidestMeasurementField = 999999;
inline constexpr int32_t kMostNegativeMeasurementField = -99999;

// The end marker measurement series are written with: that of the series
// read last; thousandths, which lose least, before any series has ended.
inline int32_t written_end_marker(const RecordedEndMarker& recorded) { return recorded.value_or(kMarkerThousandths); }

// How many of the whole numbers of a series that `end_marker` ends make a
// millimetre.
inline int32_t fields_per_millimetre(int32_t end_marker) { return end_marker == kMarkerHundredths ? 100 : 1000; }

// The whole number `value` stands as in a series that `end_marker` ends.
inline int32_t whole_in_unit(float value, int32_t end_marker) {
  return nearest_whole(value * static_cast<float>(fields_per_millimetre(end_marker)));
}

// The whole number the writer writes for `value` in the unit of `end_marker`:
// one that would read as an end marker ends no series, and is written one
// unit further out.
inline int32_t written_whole(float value, int32_t end_marker) {
  const int32_t whole = whole_in_unit(value, end_marker);
  if (whole == kMarkerHundredths) return 1000;
  if (whole == kMarkerThousandths) return -10000;
  return whole;
}

// The value the reader makes of the whole number `field` of a series that
// `end_marker` ends: hundredths, and of thousandths a tenth of that.
inline float value_in_unit(int64_t field, int32_t end_marker) {
  const float hundredths = static_cast<float>(field) * 0.01f;
  return end_marker == kMarkerHundredths ? hundredths : hundredths * 0.1f;
}

}  // namespace decadal

#pragma once
// The lines of a decadal series file, as read and as written.
//
// Measurement line: identifier in columns 1-8, year in 9-12, ten values of 6
// columns in 13-72, and an optional extended identifier in 74-80.
// Chronology line: identifier in 1-6, year in 7-10, ten slots of an index (4
// columns) and a sample count (3 columns) in 11-80.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "decadal/series_slot.h"

namespace recordio {
class Channels;
}

namespace decadal {

inline constexpr size_t kLineWidth = 80;  // a line is read as its first 80 columns
inline constexpr int32_t kFieldsPerLine = 10;

// Where the fields lie, in columns from 0.
inline constexpr size_t kMeasurementYearColumn = 8;  // columns 9-12
inline constexpr size_t kChronologyYearColumn = 6;   // columns 7-10
inline constexpr size_t kYearWidth = 4;
inline constexpr size_t kMeasurementValuesEnd = 72;  // measurement values lie in columns 13-72

inline constexpr int32_t kMarkerHundredths = 999;     // ends a series of hundredths
inline constexpr int32_t kMarkerThousandths = -9999;  // ends a series of thousandths
inline constexpr int32_t kChronologyEnd = 9990;       // an index this high ends a chronology
inline constexpr int32_t kChronologyFiller = 9990;    // and fills its empty slots

// The end marker of the last measurement series read, none before the first:
// the unit in which measurement series are written.
using RecordedEndMarker = std::optional<int32_t>;

// The fields of one data line.
struct DecadalLine {
  SeriesId id;
  int32_t year = 0;
  std::array<int32_t, 2 * kFieldsPerLine> raw{};  // ten values, or ten index/count pairs

  int32_t value(int32_t j) const { return raw[j]; }
  int32_t index(int32_t j) const { return raw[2 * j]; }
  int32_t count(int32_t j) const { return raw[2 * j + 1]; }
};

// Each returns false when a field does not convert, or when the year field
// holds only blanks (a title such as "Oak site" is no data line of year 0):
// the line is text. While `extid` is still blank the measurement line's
// extended identifier is read into it. A year from -1000 to -9999 stands in
// five columns, its sign in the last column of the identifier (column 8 of a
// measurement line, 6 of a chronology line), which then reads as a blank.
bool decode_measurement_line(std::string_view line, DecadalLine& fields, SeriesId& extid);
bool decode_chronology_line(std::string_view line, DecadalLine& fields);

// Whether a line that does not convert has the shape of a data line all the
// same: its year field holds a digit and converts, and so does one of its
// value fields (index fields of a chronology), each field taken where the
// reader takes it whether or not the fields before it converted. Such a line
// has lost its values to one character (a "." for a missing ring, say). Its
// identifier and year go into `fields` as a data line would give them.
bool has_measurement_shape(std::string_view line, DecadalLine& fields);
bool has_chronology_shape(std::string_view line, DecadalLine& fields);

// Whether a series that ends on `line` leaves values behind it: on a
// measurement line anything but blanks after value field `field` (from 0) up
// to column 72; on a chronology line a slot after `slot` (from 0) whose index
// is not blank and below the end value.
bool measurement_values_after(std::string_view line, int32_t field);
bool chronology_values_after(std::string_view line, int32_t slot);

// Writes a measurement line of the values in `fields`, or a chronology line
// of ten index/count pairs. A year from -1000 to -9999 is written in five
// columns after the first 7 (chronologies: 5) characters of the identifier.
void write_measurement_line(recordio::Channels& channels, int32_t channel, const SeriesId& id, int32_t year,
                            std::span<const int32_t> fields);
void write_chronology_line(recordio::Channels& channels, int32_t channel, const SeriesId& id, int32_t year,
                           std::span<const int32_t, 2 * kFieldsPerLine> slots);

}  // namespace decadal

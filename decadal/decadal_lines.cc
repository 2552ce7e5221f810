#include "decadal/decadal_lines.h"

#include <algorithm>

#include "recordio/channels.h"
#include "recordio/numeric_field.h"
#include "recordio/record_reader.h"

namespace decadal {

using namespace recordio;

namespace {

const Layout kMeasurementWithExtid =
    layout(text(8), col(9), integer(4), repeat(10, integer(6)), skip(1), text(8));
const Layout kMeasurement = layout(text(8), col(9), integer(4), repeat(10, integer(6)));
const Layout kChronology = layout(text(8), col(7), integer(4), group(10, integer(4), integer(3)));

const Layout kMeasurementOut = layout(text(8), integer(4), repeat(10, integer(6)));
const Layout kChronologyOut = layout(text(6), integer(4), group(10, integer(4), integer(3)));

bool is_blank(const SeriesId& text) { return trimmed(text).empty(); }

// The year field read as numeric fields are: 4 columns, cut short by a comma.
// A sign alone is not blank.
bool year_is_blank(std::string_view line, size_t year_column) {
  size_t pos = year_column;
  const std::string_view year = take_numeric_field(line, pos, 4);
  return std::all_of(year.begin(), year.end(), [](char c) { return c == ' ' || c == '\t'; });
}

constexpr size_t kMeasurementYearColumn = 8;  // columns 9-12
constexpr size_t kChronologyYearColumn = 6;   // columns 7-10

}  // namespace

bool decode_measurement_line(std::string_view line, DecadalLine& fields, SeriesId& extid) {
  if (year_is_blank(line, kMeasurementYearColumn)) return false;
  const std::span<int32_t> values = std::span(fields.raw).first(kFieldsPerLine);
  if (is_blank(extid)) {
    const Target targets[] = {fields.id, fields.year, Target::integers(values), extid};
    return decode_line(kMeasurementWithExtid, targets, line).ok();
  }
  const Target targets[] = {fields.id, fields.year, Target::integers(values)};
  return decode_line(kMeasurement, targets, line).ok();
}

bool decode_chronology_line(std::string_view line, DecadalLine& fields) {
  if (year_is_blank(line, kChronologyYearColumn)) return false;
  const Target targets[] = {fields.id, fields.year, Target::integers(fields.raw)};
  if (!decode_line(kChronology, targets, line).ok()) return false;
  // Columns 7-8 belong to the year.
  fields.id[6] = ' ';
  fields.id[7] = ' ';
  return true;
}

void write_measurement_line(Channels& channels, int32_t channel, const SeriesId& id, int32_t year,
                            std::span<const int32_t> fields) {
  const Value values[] = {id, year, Value::integers(fields)};
  channels.write(channel, kMeasurementOut, values);
}

void write_chronology_line(Channels& channels, int32_t channel, const SeriesId& id, int32_t year,
                           std::span<const int32_t, 2 * kFieldsPerLine> slots) {
  const Value values[] = {id, year, Value::integers(slots)};
  channels.write(channel, kChronologyOut, values);
}

}  // namespace decadal

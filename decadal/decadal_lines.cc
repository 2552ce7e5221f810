#include "decadal/decadal_lines.h"

#include <algorithm>

#include "recordio/channels.h"
#include "recordio/integer_field.h"
#include "recordio/numeric_field.h"
#include "recordio/record_reader.h"

namespace decadal {

using namespace recordio;

namespace {

const Layout kMeasurementWithExtid = layout(text(8), col(9), integer(4), repeat(10, integer(6)), skip(1), text(8));
const Layout kMeasurement = layout(text(8), col(9), integer(4), repeat(10, integer(6)));
const Layout kChronology = layout(text(8), col(7), integer(4), group(10, integer(4), integer(3)));

const Layout kMeasurementOut = layout(text(8), integer(4), repeat(10, integer(6)));
const Layout kChronologyOut = layout(text(6), integer(4), group(10, integer(4), integer(3)));
// Years -1000 to -9999 take a fifth column from the identifier.
const Layout kMeasurementOutLongYear = layout(text(7), integer(5), repeat(10, integer(6)));
const Layout kChronologyOutLongYear = layout(text(5), integer(5), group(10, integer(4), integer(3)));

constexpr int32_t kLongYearsFrom = -9999;  // the years written in five columns
constexpr int32_t kLongYearsTo = -1000;

bool is_blank(const SeriesId& text) { return trimmed(text).empty(); }

bool blank_text(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The year field read as numeric fields are: 4 columns, cut short by a comma.
// A sign alone is not blank.
bool year_is_blank(std::string_view line, size_t year_column) {
  size_t pos = year_column;
  return blank_text(take_numeric_field(line, pos, 4));
}

// A year before -999 stands in five columns: a "-" in the column before the
// year field, then four digits.
bool has_long_year(std::string_view line, size_t year_column) {
  if (line.size() < year_column + 4 || line[year_column - 1] != '-') return false;
  const std::string_view digits = line.substr(year_column, 4);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes the year before -999 that `line` holds in five columns: the sign was
// read as the last character of the identifier.
void take_long_year(std::string_view line, size_t year_column, DecadalLine& fields) {
  if (!has_long_year(line, year_column)) return;
  fields.id[year_column - 1] = ' ';
  fields.year = -fields.year;
}

bool is_long_year(int32_t year) { return year >= kLongYearsFrom && year <= kLongYearsTo; }

// Where the fields of a line begin after its year, found as the reader finds
// them (a comma ends a field early).
size_t past_year(std::string_view line, size_t year_column) {
  size_t pos = year_column;
  take_numeric_field(line, pos, 4);
  return pos;
}

// A numeric field that holds a digit and converts.
bool holds_number(std::string_view text, int32_t& value) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         parse_integer(text, value);
}

// The identifier (the columns before the year) and the year of a line that
// may not convert, if its year field holds a number; `pos` moves past it.
bool shaped_year(std::string_view line, size_t year_column, DecadalLine& fields, size_t& pos) {
  pos = year_column;
  if (!holds_number(take_numeric_field(line, pos, 4), fields.year)) return false;
  assign_text(fields.id, line.substr(0, std::min(line.size(), year_column)));
  take_long_year(line, year_column, fields);
  return true;
}

// Whether one of the ten value fields from `pos` on holds a number: fields of
// `width`, each followed by a count field of `count_width` on a chronology line.
bool any_value_number(std::string_view line, size_t pos, int32_t width, int32_t count_width) {
  for (int32_t j = 0; j < kFieldsPerLine; ++j) {
    int32_t value = 0;
    if (holds_number(take_numeric_field(line, pos, width), value)) return true;
    take_numeric_field(line, pos, count_width);
  }
  return false;
}

}  // namespace

bool decode_measurement_line(std::string_view line, DecadalLine& fields, SeriesId& extid) {
  if (year_is_blank(line, kMeasurementYearColumn)) return false;
  const std::span<int32_t> values = std::span(fields.raw).first(kFieldsPerLine);
  const Target with_extid[] = {fields.id, fields.year, Target::integers(values), extid};
  const Target without_extid[] = {fields.id, fields.year, Target::integers(values)};
  const bool converted = is_blank(extid) ? decode_line(kMeasurementWithExtid, with_extid, line).ok()
                                         : decode_line(kMeasurement, without_extid, line).ok();
  if (!converted) return false;
  take_long_year(line, kMeasurementYearColumn, fields);
  return true;
}

bool decode_chronology_line(std::string_view line, DecadalLine& fields) {
  if (year_is_blank(line, kChronologyYearColumn)) return false;
  const Target targets[] = {fields.id, fields.year, Target::integers(fields.raw)};
  if (!decode_line(kChronology, targets, line).ok()) return false;
  // Columns 7-8 belong to the year.
  fields.id[6] = ' ';
  fields.id[7] = ' ';
  take_long_year(line, kChronologyYearColumn, fields);
  return true;
}

bool has_measurement_shape(std::string_view line, DecadalLine& fields) {
  size_t pos = 0;
  return shaped_year(line, kMeasurementYearColumn, fields, pos) && any_value_number(line, pos, 6, 0);
}

bool has_chronology_shape(std::string_view line, DecadalLine& fields) {
  size_t pos = 0;
  return shaped_year(line, kChronologyYearColumn, fields, pos) && any_value_number(line, pos, 4, 3);
}

bool measurement_values_after(std::string_view line, int32_t field) {
  size_t pos = past_year(line, kMeasurementYearColumn);
  for (int32_t j = 0; j <= field; ++j) take_numeric_field(line, pos, 6);
  return pos < kMeasurementValuesEnd && pos < line.size() && !blank_text(line.substr(pos, kMeasurementValuesEnd - pos));
}

bool chronology_values_after(std::string_view line, int32_t slot) {
  size_t pos = past_year(line, kChronologyYearColumn);
  for (int32_t j = 0; j < kFieldsPerLine; ++j) {
    const std::string_view index = take_numeric_field(line, pos, 4);
    take_numeric_field(line, pos, 3);
    int32_t value = 0;
    if (j > slot && !blank_text(index) && parse_integer(index, value) && value < kChronologyEnd) return true;
  }
  return false;
}

void write_measurement_line(Channels& channels, int32_t channel, const SeriesId& id, int32_t year,
                            std::span<const int32_t> fields) {
  const Value values[] = {id, year, Value::integers(fields)};
  channels.write(channel, is_long_year(year) ? kMeasurementOutLongYear : kMeasurementOut, values);
}

void write_chronology_line(Channels& channels, int32_t channel, const SeriesId& id, int32_t year,
                           std::span<const int32_t, 2 * kFieldsPerLine> slots) {
  const Value values[] = {id, year, Value::integers(slots)};
  channels.write(channel, is_long_year(year) ? kChronologyOutLongYear : kChronologyOut, values);
}

}  // namespace decadal

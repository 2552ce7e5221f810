#include "decadal/line_tabs.h"

#include <algorithm>

#include "decadal/decadal_lines.h"
#include "recordio/trim.h"

namespace decadal {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr size_t kTabStop = 8;

size_t year_column(SeriesKind kind) {
  return kind == SeriesKind::chronology ? kChronologyYearColumn : kMeasurementYearColumn;
}

// The value fields end at column 72 of a measurement line, 80 of a chronology line.
size_t fields_end(SeriesKind kind) { return kind == SeriesKind::chronology ? kLineWidth : kMeasurementValuesEnd; }

// The column of the first tab that began in [from, to), or kNone.
size_t first_tab(const recordio::LineFacts& facts, size_t from, size_t to) {
  for (size_t c = from; c < std::min(to, recordio::kTabColumnsSeen); ++c)
    if (facts.tab_columns[c]) return c;
  return kNone;
}

// The first column of [from, to) that is not blank, or kNone.
size_t first_written(std::string_view line, size_t from, size_t to) {
  const size_t end = std::min(to, line.size());
  for (size_t c = from; c < end; ++c)
    if (line[c] != ' ') return c;
  return kNone;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool tabs_move_fields(const recordio::LineFacts& facts, std::string_view line, SeriesKind kind) {
  if (!facts.tab) return false;
  const size_t end = fields_end(kind);
  const size_t tab = first_tab(facts, kind == SeriesKind::chronology ? 0 : kMeasurementYearColumn, end);
  return tab != kNone && first_written(line, tab + 1, end) != kNone;
}

bool tab_blanks_the_year(const recordio::LineFacts& facts, std::string_view line, SeriesKind kind) {
  if (!facts.tab) return false;
  const size_t year = year_column(kind);
  const size_t past_year = year + kYearWidth;
  // A tab's blanks reach its next stop: one begun before the year's last
  // column reaches into the year when that stop lies past the year's first.
  const size_t tab = first_tab(facts, year - year % kTabStop, past_year);
  if (tab == kNone || first_written(line, year, past_year) != kNone) return false;
  const size_t next = first_written(line, past_year, fields_end(kind));
  if (next == kNone) return false;
  const bool signed_number = (line[next] == '-' || line[next] == '+') && next + 1 < line.size() &&
                             digit(line[next + 1]);
  return digit(line[next]) || signed_number;
}

std::string_view line_identifier(std::string_view line, SeriesKind kind) {
  return recordio::trim_trailing(line.substr(0, std::min(line.size(), year_column(kind))));
}

}  // namespace decadal

/*
 * Watches the lines and series the reader takes and turns what it sees into notes for the
 * listener. `line_read` has to come first for each line, because the later calls look at the view
 * it stores and at the channel's facts about that same line. Two sets of flags hold back repeats:
 * those in `series_` are cleared by `pass_begins`, the others last as long as the object. Nothing
 * here changes what is read.
 */
#include "decadal/read_watch.h"

#include <algorithm>
#include <array>

#include "decadal/decadal_lines.h"
#include "recordio/trim.h"

namespace decadal {
namespace {

using recordio::LineEnd;

std::string_view id_text(const SeriesId& id) { return recordio::trimmed(id); }

// Where `char` is signed, bytes from 0x80 up are negative and would never pass the comparison
// without the cast.
bool outside_ascii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The value fields of a measurement line: six columns each from column 13.
constexpr size_t kFirstField = 12;
constexpr size_t kFieldWidth = 6;

// What value field j of a line holds: nothing, one run of characters, or
// characters with blanks between them.
enum class FieldText { blank, whole, split };

// Only a blank with characters on both sides splits a field: `  1234` and `1234  ` are whole, `12
// 34` is split. A field that begins past the end of a short line is blank, as the loop does not
// run.
FieldText field_text(std::string_view line, int32_t j) {
  const size_t from = kFirstField + kFieldWidth * static_cast<size_t>(j);
  const size_t end = std::min(line.size(), from + kFieldWidth);
  bool seen = false;
  bool gap = false;  // a blank after something
  for (size_t c = from; c < end; ++c) {
    if (line[c] == ' ') {
      gap = seen;
    } else if (gap) {
      return FieldText::split;
    } else {
      seen = true;
    }
  }
  return seen ? FieldText::whole : FieldText::blank;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// Columns "C-D" of value field j.
std::string columns_of(int32_t j) {
  // Columns are counted from 1 in messages: field 2 starts at index 24 and gives "25-30".
  const size_t first = kFirstField + kFieldWidth * static_cast<size_t>(j) + 1;
  return std::to_string(first) + "-" + std::to_string(first + kFieldWidth - 1);
}

std::string_view unit_of(int32_t marker) {
  return marker == kMarkerHundredths ? "999 (hundredths)" : "-9999 (thousandths)";
}

}  // namespace

void ReadWatch::note(const FindingKind& kind, std::string_view series, std::string_view message) {
  reporter_.note(kind, series, message, reporter_.line());
}

// The flag belongs to the caller's choice of scope, series or file. Callers build `message` before
// the call, even when it is then dropped.
void ReadWatch::note_once(bool& said, const FindingKind& kind, std::string_view series, std::string_view message) {
  if (said) return;
  said = true;
  note(kind, series, message);
}

void ReadWatch::line_read(std::string_view line) {
  line_ = line;
  if (const recordio::LineFacts* facts = reporter_.facts()) {
    if (facts->byte_order_mark) note(finding::byte_order_mark, "", "a UTF-8 byte-order mark before the first line");
    look_at_line_end(*facts);
  }
  // Trailing blanks past column 80 raise nothing; something written there must be found.
  if (line.size() > kLineWidth && line.find_first_not_of(' ', kLineWidth) != std::string_view::npos)
    note_once(past_80_said_, finding::past_column_80, "", "characters past column 80, not read");
}

void ReadWatch::look_at_line_end(const recordio::LineFacts& facts) {
  if (facts.end == LineEnd::lone_return)
    note_once(lone_return_said_, finding::cr_line_ends, "", "a line ended by a carriage return alone");
  // A line without an ending, such as an unterminated last one, neither sets the ending to compare
  // with nor counts as a different one.
  if (facts.end == LineEnd::none) return;
  if (first_end_ == LineEnd::none) first_end_ = facts.end;
  if (facts.end != first_end_)
    note_once(mixed_ends_said_, finding::mixed_line_ends, "", "a line ended otherwise than the first line");
}

// Said once for the file, at the first line whose tabs move nothing.
void ReadWatch::line_tabs(bool moved) {
  // Tabs that do move values raise nothing here and leave the flag unset, so a later tab that
  // moves nothing is still told.
  const recordio::LineFacts* facts = reporter_.facts();
  if (facts != nullptr && facts->tab && !moved)
    note_once(tab_said_, finding::tab, "", "a tab, read as blanks to the next column of 8");
}

// A tab on a blank line has no value to move, hence `false`.
void ReadWatch::blank_line(bool in_series, const SeriesId& id) {
  line_tabs(false);
  if (in_series)
    note_once(series_.blank, finding::blank_in_series, id_text(id), "a blank line inside the series, skipped");
}

// Text before the first returned series is taken as the file's heading and raises nothing.
// `gap_text` is cleared with each pass, so each gap between series can be told once.
void ReadWatch::text_line(bool in_series, const SeriesId& id) {
  if (in_series)
    note_once(series_.text, finding::text_in_series, id_text(id), "a text line inside the series, skipped");
  else if (series_returned_ > 0)
    note_once(series_.gap_text, finding::text_between_series, "", "a text line between series, skipped");
}

void ReadWatch::year_blanked_by_tab(std::string_view line_id) {
  note_once(series_.year_blanked, finding::tabs_move_values, line_id,
            "a tab blanks the year's columns: the line is skipped as a text line");
}

// `ids_` stores its own copy of the name, and `second` is false when the name was there already.
void ReadWatch::series_begins(const SeriesId& id) {
  const std::string_view name = id_text(id);
  if (outside_ascii(name)) note(finding::non_ascii_id, name, "an identifier with bytes outside ASCII");
  if (!ids_.emplace(name).second) note(finding::reused_id, name, "the identifier of an earlier series of the file");
}

void ReadWatch::later_line(const SeriesId& id, const SeriesId& line_id) {
  if (line_id != id)
    note_once(series_.id_change, finding::id_changes, id_text(id),
              "a line of the series carries the identifier " + std::string(id_text(line_id)));
}

void ReadWatch::values_taken(const SeriesId& id, std::span<const float> values) {
  if (std::any_of(values.begin(), values.end(), [](float v) { return v < 0.0f; }))
    note_once(series_.negative, finding::negative_value, id_text(id), "a negative value inside the series");
}

// Checks the year field first, then the value fields in two passes, since whether a blank field
// matters depends on what follows it.
void ReadWatch::measurement_line(const SeriesId& id, int32_t fields) {
  const std::string_view line = line_.substr(0, std::min(line_.size(), kLineWidth));
  // Index 11 is column 12, the year's last, and index 10 the column before it: `850 ` is told, an
  // entirely blank year is not.
  if (line.size() >= kFirstField && line[kFirstField - 1] == ' ' && digit(line[kFirstField - 2]))
    note_once(series_.shifted_year, finding::shifted_year, id_text(id),
              "the year field '" + std::string(line.substr(kFirstField - 4, 4)) + "' ends in a blank");
  // Once both findings are out for this series, scanning the fields could tell nothing more.
  if (series_.split && series_.blank_field) return;
  std::array<FieldText, kFieldsPerLine> texts{};
  int32_t last_written = -1;  // the last field that holds something
  for (int32_t j = 0; j < std::min(fields, kFieldsPerLine); ++j) {
    texts[j] = field_text(line, j);
    if (texts[j] != FieldText::blank) last_written = j;
  }
  // With fields 120, blank, 130, blank, `last_written` is 2: field 1 is told as blank, field 3 is
  // not.
  for (int32_t j = 0; j <= last_written; ++j) {
    if (texts[j] == FieldText::split)
      note_once(series_.split, finding::split_value, id_text(id),
                "the value field at columns " + columns_of(j) + " reads '" +
                    std::string(line.substr(kFirstField + kFieldWidth * static_cast<size_t>(j), kFieldWidth)) + "'");
    if (texts[j] == FieldText::blank)
      note_once(series_.blank_field, finding::blank_value, id_text(id),
                "the value field at columns " + columns_of(j) + " is blank, read as 0");
  }
}

// 0 stands for no marker yet, which works because the markers are 999 and -9999. Each series is
// compared with the first one's marker, not with that of the series before it.
void ReadWatch::measurement_ended(const SeriesId& id, int32_t marker) {
  if (first_marker_ == 0) first_marker_ = marker;
  if (marker != first_marker_)
    note_once(units_said_, finding::mixed_units, id_text(id),
              "the series ends with " + std::string(unit_of(marker)) + ", an earlier one with " +
                  std::string(unit_of(first_marker_)));
}

}  // namespace decadal

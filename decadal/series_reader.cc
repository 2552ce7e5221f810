#include "decadal/series_reader.h"

#include <algorithm>
#include <string>

#include "decadal/chronology_index.h"
#include "decadal/datar.h"
#include "decadal/line_tabs.h"
#include "recordio/year_arithmetic.h"

namespace decadal {
namespace {

using recordio::Outcome;

constexpr int32_t kMaxTextLines = 25;

std::string series_message(std::string_view opening, const SeriesId& id, std::string_view closing) {
  return ">> sbr trrw:  " + std::string(opening) + std::string(recordio::trimmed(id)) + std::string(closing);
}

std::string out_of_sequence_message(int32_t year, const SeriesId& id) {
  return series_message("line year " + std::to_string(year) + " out of sequence in series ", id, "");
}

std::string not_a_number_message(int32_t year, const SeriesId& id) {
  return series_message("line year " + std::to_string(year) + " of series ", id, " skipped: a value is not a number");
}

// The year of the line after the first line of a series from `first_year`:
// that line holds the values to the end of the decade.
int32_t year_after_first_line(int32_t first_year) {
  return recordio::wrap_add(recordio::wrap_sub(first_year, decade_position(first_year)), kFieldsPerLine);
}

// A line of blanks and control characters (an old editor's end-of-file mark,
// say) carries nothing: it would open a series of zeros dated year 0.
bool carries_nothing(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The values of `slot` stored from place `from` on.
std::span<const float> values_since(SeriesSlot slot, int32_t from) {
  return std::span<const float>(slot.values).subspan(static_cast<size_t>(from), static_cast<size_t>(slot.nval - from));
}

bool first_six_are_stars(const SeriesId& id) { return std::string_view(id.data(), 6) == "******"; }

}  // namespace

void SeriesReader::read(SeriesSlot slot, int32_t channel, SeriesKind kind) {
  recordio::assign_text(slot.extid, "");
  reporter_.read_from(channel);
  facts_ = reporter_.facts();
  const bool store_counts = kind == SeriesKind::chronology && !first_six_are_stars(slot.id);
  slot.nread = recordio::wrap_add(std::max(slot.nread, 0), 1);
  while (read_pass(slot, channel, kind, store_counts) == Pass::block_dropped) {
  }
}

void SeriesReader::unknown_mode(int32_t channel) {
  reporter_.read_from(channel);
  reporter_.say(finding::unknown_mode, "", ">> sbr trrw:  unknown mode, no series read");
}

SeriesReader::Pass SeriesReader::read_pass(SeriesSlot slot, int32_t channel, SeriesKind kind, bool store_counts) {
  slot.nval = 0;
  int32_t text_lines = 0;
  int32_t data_lines = 0;
  uint64_t first_line = 0;    // of the series in the file
  int32_t expected_year = 0;  // of the next data line
  out_of_sequence_ = false;
  tabs_moved_ = false;
  const bool watching = this->watching();  // the same for the whole pass
  if (watching) watch_.pass_begins();
  DecadalLine fields;
  for (;;) {
    std::string_view line;
    // Only the true end of the file ends the input: a read error of the
    // system ends the run with the failure report.
    if (channels_.read_line(channel, line, recordio::kEndBranch) != Outcome::completed) break;
    if (watching) watch_.line_read(line);
    line = line.substr(0, kLineWidth);

    if (slot.nval == 0 && line.size() == kLineWidth && line[kLineWidth - 1] == '#')
      return hand_over_to_datar(slot, channel, line);
    if (carries_nothing(line)) {
      if (watching) watch_.blank_line(data_lines > 0, slot.id);
      continue;
    }
    const bool chronology = kind == SeriesKind::chronology;
    const bool converted = chronology ? decode_chronology_line(line, fields)
                                      : decode_measurement_line(line, fields, slot.extid);
    if (!converted) {
      skip_text_line(slot.id, kind, line, data_lines > 0, text_lines);
      continue;
    }
    const bool tabs_moved = facts_ != nullptr && tabs_move_fields(*facts_, line, kind);
    if (watching) watch_.line_tabs(tabs_moved);
    if (++data_lines == 1) {
      begin_series(slot, fields);
      if (watching) first_line = reporter_.line();
      expected_year = year_after_first_line(fields.year);
    } else {
      check_line_year(slot.id, fields, expected_year);
    }
    if (tabs_moved && !tabs_moved_) say_tabs_move_values(slot.id);
    const int32_t taken_before = slot.nval;
    const int32_t end = chronology ? take_chronology_fields(slot, fields, data_lines == 1, store_counts)
                                   : take_measurement_fields(slot, fields, data_lines == 1);
    if (watching) watch_.values_taken(slot.id, values_since(slot, taken_before));
    if (watching && !chronology) watch_.measurement_line(slot.id, end == kNoEnd ? slot.nval - taken_before : end + 1);
    if (end == kNoEnd) continue;
    // What follows the end on its line belongs to no series.
    if (chronology ? chronology_values_after(line, end) : measurement_values_after(line, end))
      say_values_after_end(slot.id);
    if (watching) watch_.series_returned();
    return Pass::returned;
  }
  end_input(slot, data_lines, first_line);
  return Pass::returned;
}

// A line that does not convert is text: skipped and counted. One that has the
// shape of a data line has lost its values to a character that is no number,
// and is said; one whose year a tab blanked is told. Neither is a text line
// as its author meant it.
void SeriesReader::skip_text_line(const SeriesId& id, SeriesKind kind, std::string_view line, bool in_series,
                                  int32_t& text_lines) {
  DecadalLine shape;
  const bool shaped = kind == SeriesKind::chronology ? has_chronology_shape(line, shape)
                                                     : has_measurement_shape(line, shape);
  if (shaped)
    reporter_.say(finding::value_not_a_number, recordio::trimmed(shape.id), not_a_number_message(shape.year, shape.id));
  if (watching()) {
    const bool tab = facts_ != nullptr && facts_->tab;
    const bool year_blanked = !shaped && tab && tab_blanks_the_year(*facts_, line, kind);
    if (year_blanked) watch_.year_blanked_by_tab(line_identifier(line, kind));
    watch_.line_tabs((shaped || year_blanked) && tab && tabs_move_fields(*facts_, line, kind));
    if (!shaped && !year_blanked) watch_.text_line(in_series, id);
  }
  if (++text_lines > kMaxTextLines) reporter_.stop(finding::too_many_text_lines, "", "sbr trrw:  over 25 text lines");
}

void SeriesReader::begin_series(SeriesSlot slot, const DecadalLine& fields) {
  slot.id = fields.id;
  slot.fyom = fields.year;
  if (watching()) watch_.series_begins(slot.id);
}

// Every later line of a series carries the year after the line before it.
// A line lost or typed twice, or a series without its end marker running on
// into the next, shows as a year out of sequence: said once for the series,
// which is still read by count. `expected` moves on by a decade.
void SeriesReader::check_line_year(const SeriesId& id, const DecadalLine& fields, int32_t& expected) {
  if (fields.year != expected && !out_of_sequence_) say_out_of_sequence(id, fields.year);
  expected = recordio::wrap_add(expected, kFieldsPerLine);
  if (watching()) watch_.later_line(id, fields.id);
}

// What is said of a series, kept out of the loops that read its lines.
void SeriesReader::say_out_of_sequence(const SeriesId& id, int32_t year) {
  out_of_sequence_ = true;
  reporter_.say(finding::out_of_sequence, recordio::trimmed(id), out_of_sequence_message(year, id));
}

void SeriesReader::say_tabs_move_values(const SeriesId& id) {
  tabs_moved_ = true;
  reporter_.say(finding::tabs_move_values, recordio::trimmed(id),
                series_message("tabs between the values of series ", id, ": read as blanks to columns of 8"));
}

void SeriesReader::say_values_after_end(const SeriesId& id) {
  reporter_.say(finding::values_after_end, recordio::trimmed(id),
                series_message("values after the end marker of series ", id, " dropped"));
}

// The first line holds the values up to the end of its decade, every later
// line ten. Gives the field of the marker that ended the series, or kNoEnd.
int32_t SeriesReader::take_measurement_fields(SeriesSlot slot, const DecadalLine& fields, bool first_line) {
  const int32_t last = first_line ? kFieldsPerLine - decade_position(fields.year) : kFieldsPerLine;
  for (int32_t j = 0; j < last; ++j) {
    const int32_t field = fields.value(j);
    if (field == kMarkerHundredths || field == kMarkerThousandths) return end_measurement(slot, field, j);
    store_value(slot, static_cast<float>(field) * 0.01f);
  }
  return kNoEnd;
}

// A measurement series ends at `marker` in `field`; values in thousandths
// take a second product. Gives the field.
int32_t SeriesReader::end_measurement(SeriesSlot slot, int32_t marker, int32_t field) {
  if (watching()) watch_.measurement_ended(slot.id, marker);
  end_marker_ = marker;
  if (marker == kMarkerThousandths)
    for (int32_t i = 0; i < slot.nval; ++i) slot.values[i] *= 0.1f;
  return field;
}

// Every value stands in the slot of its year, so the first line starts at the
// slot of the first year. Gives the slot whose index of the end value ended
// the series, or kNoEnd.
int32_t SeriesReader::take_chronology_fields(SeriesSlot slot, const DecadalLine& fields, bool first_line,
                                             bool store_counts) {
  for (int32_t j = first_line ? decade_position(fields.year) : 0; j < kFieldsPerLine; ++j) {
    if (fields.index(j) >= kChronologyEnd) return j;
    const int32_t i = store_value(slot, index_value(fields.index(j)));
    if (store_counts) slot.depth[i] = fields.count(j);
  }
  return kNoEnd;
}

// Adds a value and gives its place. The buffer holds kValueCapacity values:
// one more ends the run.
int32_t SeriesReader::store_value(SeriesSlot slot, float value) {
  if (slot.nval >= kValueCapacity)
    reporter_.stop(finding::too_many_values, recordio::trimmed(slot.id),
                   over_capacity_text("trrw", recordio::trimmed(slot.id)));
  slot.values[slot.nval] = value;
  return slot.nval++;
}

// The input has ended; a series begun on `first_line` but not closed by a
// marker is lost with it, and the user is told.
void SeriesReader::end_input(SeriesSlot slot, int32_t data_lines, uint64_t first_line) {
  if (data_lines > 0 && !recordio::trimmed(slot.id).empty())
    reporter_.say(finding::no_end_marker, recordio::trimmed(slot.id),
                  series_message("no end marker, series ", slot.id, " dropped"), first_line);
  slot.nval = kEndSignal;
  slot.nread = kEndSignal;
}

// The line with "#" in column 80 opens a data block: datar reads it again and
// the rest of the block. A block whose values did not all come is dropped
// whole rather than written with values that are not its own.
SeriesReader::Pass SeriesReader::hand_over_to_datar(SeriesSlot slot, int32_t channel, std::string_view line) {
  const uint64_t title_line = reporter_.line();
  if (watching()) watch_.line_tabs(false);  // a title, read by datar
  channels_.step_back(channel);
  std::copy(line.begin(), line.end(), line_buffer_.begin());
  std::fill(line_buffer_.begin() + static_cast<std::ptrdiff_t>(line.size()), line_buffer_.end(), ' ');
  int32_t count = 0;
  int32_t first_year = slot.fyom;
  const BlockRead block =
      datar(reporter_, channels_, line_buffer_, count, slot.values, first_year, channel, kLineWidth);
  const std::string_view block_id(line_buffer_.data(), slot.id.size());
  switch (block) {
    case BlockRead::broken: {
      const std::string_view id = recordio::trim_trailing(block_id);
      reporter_.say(finding::block_dropped, id, ">> sbr trrw:  series " + std::string(id) + " dropped", title_line);
      return Pass::block_dropped;
    }
    case BlockRead::no_header:
      slot.nval = kEndSignal;
      slot.nread = kEndSignal;
      break;
    case BlockRead::complete:
      // Any count, -999 too, is the block's own: only the end of the file
      // ends the input.
      slot.nval = count;
      slot.fyom = first_year;
      if (watching()) watch_.series_returned();
      break;
  }
  std::copy(block_id.begin(), block_id.end(), slot.id.begin());
  return Pass::returned;
}

}  // namespace decadal

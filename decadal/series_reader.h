#pragma once
// The read modes of trrw: one series of a measurement ("mr") or chronology
// ("ir") file per call, taken from the lines of a channel, or handed to datar
// when it is a data block.

#include <array>
#include <cstdint>

#include "decadal/decadal_lines.h"
#include "decadal/finding_reporter.h"
#include "decadal/read_watch.h"
#include "decadal/series_kind.h"
#include "decadal/series_slot.h"
#include "recordio/channels.h"

namespace decadal {

class SeriesReader {
 public:
  // A measurement series that ends at a marker records it in `end_marker`.
  SeriesReader(recordio::Channels& channels, RecordedEndMarker& end_marker)
      : channels_(channels), end_marker_(end_marker) {}

  // Reads the next series of `kind` from `channel` into `slot`, or gives the
  // end signal in nval and nread when the input has ended.
  void read(SeriesSlot slot, int32_t channel, SeriesKind kind);

  // Whether a later line of the series read last carried a year other than
  // the one after the line before it: its values may stand in other years
  // than the file meant (a decade line lost or doubled, or two series run
  // together for want of an end marker).
  bool out_of_sequence() const { return out_of_sequence_; }
  // Whether tabs between the values of the series read last moved them
  // across the fixed fields: its values may be misread and misplaced.
  bool tabs_move_values() const { return tabs_moved_; }

  // A mode that names no kind reads nothing: said, and the input ends.
  void unknown_mode(int32_t channel);

  // Tells `listener` (none: null) of every finding from now on.
  void listen(ReadListener* listener) { reporter_.listen(listener); }

 private:
  // How one pass of a read call ended: with a series or the end signal, or
  // with a data block that had to be dropped, after which the call begins
  // again with the next line.
  enum class Pass { returned, block_dropped };

  bool watching() const { return reporter_.listening(); }
  Pass read_pass(SeriesSlot slot, int32_t channel, SeriesKind kind, bool store_counts);
  void skip_text_line(const SeriesId& id, SeriesKind kind, std::string_view line, bool in_series, int32_t& text_lines);
  void begin_series(SeriesSlot slot, const DecadalLine& fields);
  void check_line_year(const SeriesId& id, const DecadalLine& fields, int32_t& expected);
  void say_out_of_sequence(const SeriesId& id, int32_t year);
  void say_values_after_end(const SeriesId& id);
  void say_tabs_move_values(const SeriesId& id);
  // Take the values of one data line; give the field that ended the series.
  static constexpr int32_t kNoEnd = -1;
  int32_t take_measurement_fields(SeriesSlot slot, const DecadalLine& fields, bool first_line);
  int32_t end_measurement(SeriesSlot slot, int32_t marker, int32_t field);
  int32_t take_chronology_fields(SeriesSlot slot, const DecadalLine& fields, bool first_line, bool store_counts);
  int32_t store_value(SeriesSlot slot, float value);
  void end_input(SeriesSlot slot, int32_t data_lines, uint64_t first_line);
  Pass hand_over_to_datar(SeriesSlot slot, int32_t channel, std::string_view line);

  recordio::Channels& channels_;
  RecordedEndMarker& end_marker_;
  FindingReporter reporter_{channels_};
  ReadWatch watch_{reporter_};
  std::array<char, kLineWidth> line_buffer_;  // the line handed to datar
  // What was seen of each line read, where the channel says.
  const recordio::LineFacts* facts_ = nullptr;
  bool out_of_sequence_ = false;
  bool tabs_moved_ = false;
};

}  // namespace decadal

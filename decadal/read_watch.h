#pragma once
// What the reader decides without a word, told to a listener: how the file
// is written (line ends, tabs, a byte-order mark, text past column 80) and
// what its series look like (text or blank lines among their lines, a change
// of identifier, an identifier used twice, both units, negative values). The
// reader calls it only while a listener is lent, so it costs nothing else.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "decadal/finding_reporter.h"
#include "decadal/series_slot.h"
#include "recordio/line_facts.h"

namespace decadal {

class ReadWatch {
 public:
  explicit ReadWatch(FindingReporter& reporter) : reporter_(reporter) {}

  // Every line the reader takes, whole, as the channel gave it.
  void line_read(std::string_view line);
  // A new series is being looked for: what was said of the last one is
  // forgotten.
  void pass_begins() { series_ = {}; }
  // What the tabs of the line read last did, if it has any: `moved` when
  // they move what the reader takes from it. Told of every line but a blank
  // one and those of a data block.
  void line_tabs(bool moved);
  // A blank line, and a text line as its author meant it (a header, a comment).
  void blank_line(bool in_series, const SeriesId& id);
  void text_line(bool in_series, const SeriesId& id);
  // A text line whose year a tab blanked, of the series `line_id`.
  void year_blanked_by_tab(std::string_view line_id);
  // The first data line of series `id`, and each later one, which carries `line_id`.
  void series_begins(const SeriesId& id);
  void later_line(const SeriesId& id, const SeriesId& line_id);
  // The values just taken from a line of series `id`.
  void values_taken(const SeriesId& id, std::span<const float> values);
  // The line read last was a measurement line of series `id` that gave its
  // first `fields` value fields (the marker's among them).
  void measurement_line(const SeriesId& id, int32_t fields);
  // A measurement series ended at `marker`.
  void measurement_ended(const SeriesId& id, int32_t marker);
  void series_returned() { ++series_returned_; }

 private:
  void look_at_line_end(const recordio::LineFacts& facts);
  void note(const FindingKind& kind, std::string_view series, std::string_view message);
  void note_once(bool& said, const FindingKind& kind, std::string_view series, std::string_view message);

  // Said once for a series.
  struct SeriesSaid {
    bool text = false;
    bool blank = false;
    bool id_change = false;
    bool negative = false;
    bool gap_text = false;  // a text line before the series, after an earlier one
    bool split = false;
    bool blank_field = false;
    bool shifted_year = false;
    bool year_blanked = false;
  };

  FindingReporter& reporter_;
  SeriesSaid series_;
  uint64_t series_returned_ = 0;
  // Said once for a file.
  bool tab_said_ = false;
  bool past_80_said_ = false;
  bool lone_return_said_ = false;
  bool mixed_ends_said_ = false;
  bool units_said_ = false;
  recordio::LineEnd first_end_ = recordio::LineEnd::none;
  int32_t first_marker_ = 0;
  std::unordered_set<std::string> ids_;
  // The line read last, as the channel gave it: looked at only before the
  // next line is read, while the channel still holds it.
  std::string_view line_;
};

}  // namespace decadal

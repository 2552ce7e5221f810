#pragma once
// What the reader finds in a file besides its series: every message it gives,
// and what it decides without a word where a user would want to know. A
// caller that wants them lends the reader a listener; without one the reader
// only shows its messages, as always.

#include <cstdint>
#include <span>
#include <string_view>

namespace decadal {

// Whether a finding changes what is read (values lost, moved or merged, a
// series dropped, the reading stopped) or only notes how the file is written
// while it reads as its author meant.
enum class FindingSort : uint8_t { changes_reading, note };

struct FindingKind {
  std::string_view name;  // short and stable: a word or two with hyphens
  FindingSort sort;
  std::string_view meaning;  // what it is and what the reader does with it
};

// Every kind, in the order of the table below; the names stay as they are.
namespace finding {
extern const FindingKind out_of_sequence;
extern const FindingKind values_after_end;
extern const FindingKind no_end_marker;
extern const FindingKind block_unreadable;
extern const FindingKind block_dropped;
extern const FindingKind no_block_header;
extern const FindingKind too_many_text_lines;
extern const FindingKind too_many_values;
extern const FindingKind unknown_mode;
extern const FindingKind split_value;
extern const FindingKind blank_value;
extern const FindingKind shifted_year;
extern const FindingKind value_not_a_number;
extern const FindingKind tabs_move_values;
extern const FindingKind text_between_series;
extern const FindingKind text_in_series;
extern const FindingKind blank_in_series;
extern const FindingKind id_changes;
extern const FindingKind reused_id;
extern const FindingKind mixed_units;
extern const FindingKind negative_value;
extern const FindingKind non_ascii_id;
extern const FindingKind past_column_80;
extern const FindingKind tab;
extern const FindingKind cr_line_ends;
extern const FindingKind mixed_line_ends;
extern const FindingKind byte_order_mark;
}  // namespace finding

// The table of every kind, for the documentation and the help text.
std::span<const FindingKind* const> finding_kinds();

struct Finding {
  const FindingKind& kind;
  uint64_t line;             // the line of the file where it first shows, from 1; 0 for none
  std::string_view series;   // the series' identifier, trimmed; empty when no series is concerned
  std::string_view message;  // the console line the reader showed, or a plain sentence
};

// Told of every finding as the reader makes it, in the order of the file. A
// finding that stops the reading is told before the stop; it is the last.
// The texts of a finding are valid during the call only.
class ReadListener {
 public:
  virtual ~ReadListener() = default;
  virtual void found(const Finding& finding) = 0;
};

}  // namespace decadal

#pragma once
// Decoding: fills targets from lines by a record layout, and the free-form
// integer answer.

#include <span>

#include "recordio/layout.h"
#include "recordio/line_io.h"
#include "recordio/statement_items.h"

namespace recordio {

// Reads lines from `source` by `layout` into `targets`. The first field that
// does not convert ends the statement with the outcome failure; the end of the
// source where a line is needed gives end of file. Either way the targets
// before the failing field hold their new values and the rest their old ones.
// What is left of the last line is ignored.
Result decode(const Layout& layout, std::span<const Target> targets, LineSource& source);
inline Result decode(const Layout& layout, std::initializer_list<Target> targets, LineSource& source) {
  return decode(layout, std::span<const Target>(targets.begin(), targets.size()), source);
}

// Decodes one line that is already at hand, as a text record would.
Result decode_line(const Layout& layout, std::span<const Target> targets, std::string_view line);
inline Result decode_line(const Layout& layout, std::initializer_list<Target> targets, std::string_view line) {
  return decode_line(layout, std::span<const Target>(targets.begin(), targets.size()), line);
}

// Free-form integers: values separated by blanks or commas, lines of blanks
// passed over; "/" ends the statement, an empty value (",") or r* leaves a
// target as it was, r*v gives v to r targets.
Result decode_free_integers(std::span<int32_t* const> targets, LineSource& source);

}  // namespace recordio

#pragma once
// Encoding: turns values into lines by a record layout, and the free form.

#include <span>
#include <string_view>

#include "recordio/layout.h"
#include "recordio/line_io.h"
#include "recordio/statement_items.h"

namespace recordio {

// Writes `values` by `layout` to `sink`, one put_line per line. The walk stops
// at the first data field after the last value; a layout outlasted by its
// values starts a new line at its reversion point. The last line is left open
// when the walk met `noadvance`.
Result encode(const Layout& layout, std::span<const Value> values, LineSink& sink);
inline Result encode(const Layout& layout, std::initializer_list<Value> values, LineSink& sink) {
  return encode(layout, std::span<const Value>(values.begin(), values.size()), sink);
}

// A free-form line: a blank, then the text. An empty text gives the blank alone.
Result encode_free_text(std::string_view text, LineSink& sink);

}  // namespace recordio

#pragma once
// What the line splitter saw of a line besides its text: its place in the
// file and how the file wrote it. Readers that report how a file is written
// look at it; reading itself never needs it.

#include <cstdint>

namespace recordio {

// How a line ended in the file: a line feed, a carriage return and a line
// feed (with any carriage returns before them), a carriage return alone, or
// nothing (the last line of a file without a final line end).
enum class LineEnd : uint8_t { none, line_feed, return_line_feed, lone_return };

struct LineFacts {
  uint64_t number = 0;  // the line's place in the file, from 1
  LineEnd end = LineEnd::none;
  bool tab = false;              // it held a tab, read as blanks to the next stop
  bool byte_order_mark = false;  // a byte-order mark before it was dropped
};

}  // namespace recordio

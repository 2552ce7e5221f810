#pragma once
// What the line splitter saw of a line besides its text: its place in the
// file and how the file wrote it. Readers that report how a file is written
// look at it, and so does one that must know where tabs stood: the text has
// them expanded already.

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace recordio {

// How a line ended in the file: a line feed, a carriage return and a line
// feed (with any carriage returns before them), a carriage return alone, or
// nothing (the last line of a file without a final line end).
enum class LineEnd : uint8_t { none, line_feed, return_line_feed, lone_return };

// Where tabs stood is kept for the first columns only: no fixed field lies
// further out.
inline constexpr size_t kTabColumnsSeen = 128;

struct LineFacts {
  uint64_t number = 0;  // the line's place in the file, from 1
  LineEnd end = LineEnd::none;
  bool tab = false;  // it held a tab, read as blanks to the next stop
  // The column (from 0, the tabs before it expanded) where each tab of the
  // line began, of the first kTabColumnsSeen.
  std::bitset<kTabColumnsSeen> tab_columns;
  bool byte_order_mark = false;  // a byte-order mark before it was dropped
};

}  // namespace recordio

#pragma once
// Where a numeric field lies on a line: its width in columns, ended early
// just past a comma inside them, as integer and real fields alike are read.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace recordio {

// Hands the characters of the field of `width` columns that starts at column
// `pos` (0-based) to `take` in turn, and moves `pos` to where the next field
// begins: past the width, or just past a comma inside it. Columns past the
// end of the line are blanks, which every numeric field drops, so only
// columns on the line are handed over. Stops with false as soon as `take`
// refuses a character. One pass, so that the integer reader stays fast.
template <typename Take>
bool walk_numeric_field(std::string_view line, size_t& pos, int32_t width, Take&& take) {
  const size_t next = pos + (width > 0 ? static_cast<size_t>(width) : 0);
  const size_t begin = pos < line.size() ? pos : line.size();
  const size_t stop = next < line.size() ? next : line.size();
  pos = next;
  for (size_t k = begin; k < stop; ++k) {
    if (line[k] == ',') {
      pos = k + 1;
      return true;
    }
    if (!take(line[k])) return false;
  }
  return true;
}

// The text of that field, without the comma that ends it.
inline std::string_view take_numeric_field(std::string_view line, size_t& pos, int32_t width) {
  const size_t begin = pos < line.size() ? pos : line.size();
  size_t length = 0;
  walk_numeric_field(line, pos, width, [&length](char) { return ++length, true; });
  return line.substr(begin, length);
}

}  // namespace recordio

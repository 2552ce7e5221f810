#pragma once
// int(w) fields, both ways.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace recordio {

// A magnitude and sign as a 32-bit value: beyond the range, the nearest end.
inline int32_t clamp_to_int32(bool negative, uint64_t magnitude) {
  constexpr uint64_t kMaxMagnitude = uint64_t{1} << 31;
  if (magnitude > kMaxMagnitude) magnitude = kMaxMagnitude;
  if (!negative && magnitude == kMaxMagnitude) magnitude = kMaxMagnitude - 1;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

// Reads the int(w) field of `width` columns that starts at column `pos`
// (0-based) and moves `pos` to where the next field begins: past the width,
// or just past a comma inside it. Columns past the end of the line are
// blanks. Blanks and tabs anywhere drop out; what is left is empty, a sign
// alone, or a sign and digits; values beyond 32 bits are clamped. Returns
// false on any other character.
inline bool read_integer_field(std::string_view line, size_t& pos, int32_t width, int32_t& value) {
  size_t next = pos + (width > 0 ? static_cast<size_t>(width) : 0);
  const size_t end = next < line.size() ? next : line.size();
  constexpr uint64_t kSaturated = uint64_t{1} << 32;  // far enough past the range to clamp
  uint64_t magnitude = 0;
  bool negative = false;
  bool started = false;  // a sign or a digit was seen
  bool legal = true;
  for (size_t k = pos; k < end; ++k) {
    const char c = line[k];
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
    if (digit <= 9) {
      started = true;
      if (magnitude < kSaturated) magnitude = magnitude * 10 + digit;
    } else if (c == ',') {
      next = k + 1;
      break;
    } else if ((c == '+' || c == '-') && !started) {
      started = true;
      negative = c == '-';
    } else if (c != ' ' && c != '\t') {
      legal = false;
      break;
    }
  }
  pos = next;
  if (legal) value = clamp_to_int32(negative, magnitude);
  return legal;
}

// Writes `value` right-justified in exactly `width` columns at `dest`, or
// `width` asterisks when its digits and sign do not fit.
inline void format_integer(char* dest, int64_t value, int32_t width) {
  if (width <= 0) return;
  const size_t w = static_cast<size_t>(width);
  // The magnitude is unsigned so that the most negative value is fine.
  uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char text[24];
  char* const text_end = text + sizeof text;
  char* first = text_end;
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = '-';
  const size_t length = static_cast<size_t>(text_end - first);
  if (length > w) {
    for (size_t k = 0; k < w; ++k) dest[k] = '*';
    return;
  }
  for (size_t k = 0; k < w - length; ++k) dest[k] = ' ';
  for (size_t k = 0; k < length; ++k) dest[w - length + k] = first[k];
}

}  // namespace recordio

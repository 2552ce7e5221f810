#pragma once
// int(w) fields, both ways.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace recordio {

// A magnitude and sign as a 32-bit value: beyond the range, the nearest end.
inline int32_t clamp_to_int32(bool negative, uint64_t magnitude) {
  constexpr uint64_t kLargest = uint64_t{1} << 31;  // the magnitude of the most negative value
  return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(std::min(magnitude, kLargest)))
                  : static_cast<int32_t>(std::min(magnitude, kLargest - 1));
}

// Reads the int(w) field of `width` columns that starts at column `pos`
// (0-based) and moves `pos` to where the next field begins: past the width,
// or just past a comma inside it. Columns past the end of the line are
// blanks. Blanks and tabs anywhere drop out; what is left is empty, a sign
// alone, or a sign and digits; values beyond 32 bits are clamped. Returns
// false on any other character.
inline bool read_integer_field(std::string_view line, size_t& pos, int32_t width, int32_t& value) {
  size_t next = pos + (width > 0 ? static_cast<size_t>(width) : 0);
  const size_t stop = next < line.size() ? next : line.size();
  const char* p = line.data() + (pos < stop ? pos : stop);
  const char* const end = line.data() + stop;
  constexpr uint64_t kSaturated = uint64_t{1} << 32;  // far enough past the range to clamp
  uint64_t magnitude = 0;
  bool negative = false;
  bool started = false;  // a sign or a digit was seen
  for (; p < end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const unsigned digit = c - unsigned{'0'};
    if (digit <= 9) {
      started = true;
      if (magnitude < kSaturated) magnitude = magnitude * 10 + digit;
    } else if (c == ' ' || c == '\t') {
      continue;
    } else if (c == ',') {
      next = static_cast<size_t>(p - line.data()) + 1;
      break;
    } else if ((c == '+' || c == '-') && !started) {
      started = true;
      negative = c == '-';
    } else {
      pos = next;
      return false;
    }
  }
  pos = next;
  value = clamp_to_int32(negative, magnitude);
  return true;
}

// Writes the digits of `value`, and its sign, right-justified in the `width`
// columns at `dest`, which hold blanks already; fills the columns with
// asterisks when they do not fit.
inline void format_integer_over_blanks(char* dest, int64_t value, int32_t width) {
  // "00" to "99", so that digits go in two at a time.
  static constexpr struct DigitPairs {
    char text[200];
    constexpr DigitPairs() : text() {
      for (int k = 0; k < 100; ++k) {
        text[2 * k] = static_cast<char>('0' + k / 10);
        text[2 * k + 1] = static_cast<char>('0' + k % 10);
      }
    }
  } kPairs;
  // The magnitude is unsigned so that the most negative value is fine.
  uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  size_t k = w;
  while (magnitude >= 10 && k >= 2) {
    const size_t pair = 2 * static_cast<size_t>(magnitude % 100);
    magnitude /= 100;
    k -= 2;
    dest[k] = kPairs.text[pair];
    dest[k + 1] = kPairs.text[pair + 1];
  }
  // A last single digit, unless a pair of digits ended with the number.
  bool fits = true;
  if (magnitude != 0 || k == w) {
    fits = k > 0 && magnitude < 10;
    if (fits) dest[--k] = static_cast<char>('0' + magnitude);
  }
  if (value < 0 && fits) {
    fits = k > 0;
    if (fits) dest[--k] = '-';
  }
  if (!fits) std::fill_n(dest, w, '*');
}

// Writes `value` right-justified in exactly `width` columns at `dest`, or
// `width` asterisks when its digits and sign do not fit.
inline void format_integer(char* dest, int64_t value, int32_t width) {
  if (width <= 0) return;
  std::fill_n(dest, static_cast<size_t>(width), ' ');
  format_integer_over_blanks(dest, value, width);
}

}  // namespace recordio

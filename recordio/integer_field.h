#pragma once
// int(w) fields, both ways.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "recordio/numeric_field.h"
#include "recordio/plain_integer.h"

namespace recordio {

// A magnitude and sign as a 32-bit value: beyond the range, the nearest end.
inline int32_t clamp_to_int32(bool negative, uint64_t magnitude) {
  constexpr uint64_t kLargest = uint64_t{1} << 31;  // the magnitude of the most negative value
  return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(std::min(magnitude, kLargest)))
                  : static_cast<int32_t>(std::min(magnitude, kLargest - 1));
}

// The value of an integer field's text, taken a character at a time: blanks
// and tabs anywhere drop out; what is left is empty, a sign alone, or a sign
// and digits; values beyond 32 bits are clamped.
class IntegerText {
 public:
  // False on any other character.
  bool take(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const unsigned digit = c - unsigned{'0'};
    if (digit <= 9) {
      started_ = true;
      if (magnitude_ < kSaturated) magnitude_ = magnitude_ * 10 + digit;
      return true;
    }
    if (c == ' ' || c == '\t') return true;
    if ((c == '+' || c == '-') && !started_) {
      started_ = true;
      negative_ = c == '-';
      return true;
    }
    return false;
  }
  int32_t value() const { return clamp_to_int32(negative_, magnitude_); }

 private:
  static constexpr uint64_t kSaturated = uint64_t{1} << 32;  // far enough past the range to clamp
  uint64_t magnitude_ = 0;
  bool negative_ = false;
  bool started_ = false;  // a sign or a digit was seen
};

// Reads a text that is an integer field as a whole. False on a character
// that no integer field may hold.
inline bool parse_integer(std::string_view text, int32_t& value) {
  IntegerText integer;
  for (const char c : text)
    if (!integer.take(c)) return false;
  value = integer.value();
  return true;
}

// Reads the int(w) field of `width` columns that starts at column `pos`
// (0-based) by the rule, a character at a time, and moves `pos` to where the
// next field begins (see walk_numeric_field). False on a character that no
// integer field may hold.
inline bool read_integer_field_by_characters(std::string_view line, size_t& pos, int32_t width, int32_t& value) {
  IntegerText integer;
  if (!walk_numeric_field(line, pos, width, [&integer](char c) { return integer.take(c); })) return false;
  value = integer.value();
  return true;
}

// The same: the plain field (see plain_integer.h) is read a word at a time.
inline bool read_integer_field(std::string_view line, size_t& pos, int32_t width, int32_t& value) {
  return read_plain_integer_field(line, pos, width, value) || read_integer_field_by_characters(line, pos, width, value);
}

// "00" to "99", so that digits go in two at a time.
inline constexpr struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int k = 0; k < 100; ++k) {
      text[2 * k] = static_cast<char>('0' + k / 10);
      text[2 * k + 1] = static_cast<char>('0' + k % 10);
    }
  }
} kDigitPairs;

// A magnitude of at most four digits, and its sign, in the last columns of
// the `width` (at least 3) at `dest`, which hold blanks already, without a
// branch on how many digits there are: that guess would often be wrong.
// Columns of leading zeros get blanks. The characters are stored one by
// one, straight into the field: put together on the stack and copied, they
// would be read back before their stores were done.
inline void put_small_magnitude(char* dest, uint32_t magnitude, bool negative, size_t width) {
  const auto blank_if = [](char digit, bool leading) {
    return static_cast<char>(digit ^ ((digit ^ ' ') & -static_cast<int>(leading)));
  };
  const size_t high = 2 * (magnitude / 100);
  const size_t low = 2 * (magnitude % 100);
  char* const end = dest + width;
  if (width >= 4) end[-4] = blank_if(kDigitPairs.text[high], magnitude < 1000);
  end[-3] = blank_if(kDigitPairs.text[high + 1], magnitude < 100);
  end[-2] = blank_if(kDigitPairs.text[low], magnitude < 10);
  end[-1] = kDigitPairs.text[low + 1];
  const size_t digits = 1 + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000);
  if (negative) end[-static_cast<std::ptrdiff_t>(digits) - 1] = '-';
}

// Writes the digits of `value`, and its sign, right-justified in the `width`
// columns at `dest`, which hold blanks already; fills the columns with
// asterisks when they do not fit.
inline void format_integer_over_blanks(char* dest, int64_t value, int32_t width) {
  // The magnitude is unsigned so that the most negative value is fine.
  uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  // Nearly every value of a file is that small, sign included.
  if (w >= 3 && magnitude < (w >= 4 ? 10000u : 1000u) / (value < 0 ? 10 : 1)) {
    put_small_magnitude(dest, static_cast<uint32_t>(magnitude), value < 0, w);
    return;
  }
  size_t k = w;
  while (magnitude >= 10 && k >= 2) {
    const size_t pair = 2 * static_cast<size_t>(magnitude % 100);
    magnitude /= 100;
    k -= 2;
    dest[k] = kDigitPairs.text[pair];
    dest[k + 1] = kDigitPairs.text[pair + 1];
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

}  // namespace recordio

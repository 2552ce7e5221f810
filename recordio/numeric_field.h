#pragma once
// The numeric input field: the next w columns of a line, cut short by a comma.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace recordio {

// Takes the field of `width` columns that starts at column `pos` (0-based) and
// moves `pos` to where the next field begins: past the width, or just past a
// comma inside it. Columns past the end of the line are blanks and drop out
// with the other blanks, so the returned text holds only columns on the line.
inline std::string_view take_numeric_field(std::string_view line, size_t& pos, int32_t width) {
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  if (pos >= line.size()) {
    pos += w;
    return {};
  }
  const std::string_view field = line.substr(pos, w);
  for (size_t k = 0; k < field.size(); ++k) {
    if (field[k] == ',') {
      pos += k + 1;
      return field.substr(0, k);
    }
  }
  pos += w;
  return field;
}

inline bool is_field_blank(char c) { return c == ' ' || c == '\t'; }

// What a character is to an integer field.
enum class IntegerChar : uint8_t { other, digit, blank, sign, comma };

struct IntegerCharTable {
  IntegerChar table[256] = {};
  constexpr IntegerCharTable() {
    for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = IntegerChar::digit;
    table[static_cast<unsigned char>(' ')] = table[static_cast<unsigned char>('\t')] = IntegerChar::blank;
    table[static_cast<unsigned char>('+')] = table[static_cast<unsigned char>('-')] = IntegerChar::sign;
    table[static_cast<unsigned char>(',')] = IntegerChar::comma;
  }
  IntegerChar operator[](char c) const { return table[static_cast<unsigned char>(c)]; }
};
inline constexpr IntegerCharTable kIntegerChars;

// Reads the int(w) field at column `pos` (0-based) and moves `pos` to where
// the next field begins. Blanks anywhere drop out, a sign may lead, a comma
// ends the field early; values beyond 32 bits are clamped. Returns false on
// any other character.
bool read_integer_field_slowly(std::string_view line, size_t& pos, int32_t width, int32_t& value);

inline bool read_integer_field(std::string_view line, size_t& pos, int32_t width, int32_t& value) {
  // Most fields are leading blanks, a sign perhaps, and a few digits that end
  // the field: those need a single short pass.
  const size_t next = pos + (width > 0 ? static_cast<size_t>(width) : 0);
  if (pos >= line.size()) {
    pos = next;
    value = 0;
    return true;
  }
  const char* p = line.data() + pos;
  const char* const end = line.data() + (next < line.size() ? next : line.size());
  while (p < end && *p == ' ') ++p;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  // Nine digits cannot overflow; longer runs take the slow way and clamp.
  if (end - p > 9) return read_integer_field_slowly(line, pos, width, value);
  int32_t magnitude = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    if (digit > 9) return read_integer_field_slowly(line, pos, width, value);
    magnitude = magnitude * 10 + static_cast<int32_t>(digit);
  }
  pos = next;
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace recordio

#pragma once
// The numeric input field: the next w columns of a line, cut short by a comma.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// A field of at most 8 columns that ends 8 or more columns into the line is
// read as one 64-bit word: the usual field is blanks, perhaps a sign, and
// digits up to its end. Anything else is left to the slow reader.
inline bool read_short_integer_field(const char* field_end, size_t width, int32_t& value) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  uint64_t word;
  std::memcpy(&word, field_end - 8, 8);  // the field is the high `width` bytes
  // Bytes before the field count as blanks.
  const uint64_t before = width == 8 ? 0 : (uint64_t{1} << (8 * (8 - width))) - 1;
  const uint64_t y = word ^ (kOnes * ' ');
  const uint64_t blank = ~((((y & ~kHigh) + ~kHigh) | y) | ~kHigh) | (before & kHigh);
  const uint64_t nonblank = ~blank & kHigh;
  if (nonblank == 0) {
    value = 0;
    return true;
  }
  int first = std::countr_zero(nonblank) / 8;
  const char lead = field_end[first - 8];
  const bool negative = lead == '-';
  if (negative || lead == '+') ++first;
  if (first == 8) {  // a sign alone
    value = 0;
    return true;
  }
  // The digits, with zeros in place of what stands before them.
  const uint64_t low = (uint64_t{1} << (8 * first)) - 1;
  const uint64_t digits = (word & ~low) | (kOnes * '0' & low);
  const uint64_t d = digits - kOnes * '0';
  if ((((d + kOnes * 0x76) | d) & kHigh) != 0) return false;
  // Pairs, then fours, then all eight digits.
  uint64_t v = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFu;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;
  value = negative ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
  return true;
}

inline bool read_integer_field(std::string_view line, size_t& pos, int32_t width, int32_t& value) {
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  const size_t next = pos + w;
  if constexpr (std::endian::native == std::endian::little) {
    if (w >= 1 && w <= 8 && next >= 8 && next <= line.size() &&
        read_short_integer_field(line.data() + next, w, value)) {
      pos = next;
      return true;
    }
  }
  // Blanks, a sign perhaps, and a few digits that end the field need only one
  // short pass; the rest takes the slow way.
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

#pragma once
// int(w) fields, both ways.

#include <cstdint>
#include <string>
#include <string_view>

namespace recordio {

// Writes `value` right-justified in exactly `width` columns at `dest`, or
// `width` asterisks when its digits and sign do not fit.
void format_integer(char* dest, int64_t value, int32_t width);

// The same for a run of values in fields of one width, side by side.
void format_integers(char* dest, const int32_t* values, size_t count, int32_t width);

// The same, appended to `out`.
void write_integer(std::string& out, int64_t value, int32_t width);

// Reads a field's text (as taken by take_numeric_field): blanks anywhere are
// dropped; what is left is empty, a sign alone, or a sign and digits. Values
// beyond 32 bits are clamped. Returns false on any other character.
inline bool parse_integer(std::string_view field, int32_t& value) {
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Digits with blanks anywhere among them; magnitudes past 32 bits clamp.
  constexpr int64_t kLimit = int64_t{2147483647} + 1;
  int64_t magnitude = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (digit <= 9) {
      if (magnitude < kLimit) magnitude = magnitude * 10 + digit;
    } else if (*p != ' ' && *p != '\t') {
      return false;
    }
  }
  if (magnitude > kLimit) magnitude = kLimit;
  if (!negative && magnitude == kLimit) magnitude = kLimit - 1;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace recordio

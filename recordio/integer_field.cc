#include "recordio/integer_field.h"

#include "recordio/numeric_field.h"

#include <algorithm>
#include <limits>


namespace recordio {

void format_integer(char* dest, int64_t value, int32_t width) {
  if (width <= 0) return;
  const size_t w = static_cast<size_t>(width);
  // Work on the magnitude as unsigned so that the most negative value is fine.
  uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  size_t length = value < 0 ? 2 : 1;
  for (uint64_t rest = magnitude; rest >= 10; rest /= 10) ++length;
  if (length > w) {
    for (size_t k = 0; k < w; ++k) dest[k] = '*';
    return;
  }
  // Digits right to left, then the sign, then blanks.
  char* p = dest + w;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  while (p > dest) *--p = ' ';
}

void write_integer(std::string& out, int64_t value, int32_t width) {
  if (width <= 0) return;
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(width));
  format_integer(out.data() + at, value, width);
}

bool read_integer_field_slowly(std::string_view line, size_t& pos, int32_t width, int32_t& value) {
  size_t next = pos + (width > 0 ? static_cast<size_t>(width) : 0);
  constexpr int64_t kLimit = int64_t{2147483647} + 1;
  int64_t magnitude = 0;
  bool negative = false;
  bool started = false;  // a sign or a digit was seen
  if (pos < line.size()) {
    const char* const end = line.data() + (next < line.size() ? next : line.size());
    for (const char* p = line.data() + pos; p < end; ++p) {
      const IntegerChar kind = kIntegerChars[*p];
      if (kind == IntegerChar::comma) {
        next = static_cast<size_t>(p - line.data()) + 1;
        break;
      }
      if (kind == IntegerChar::blank) continue;
      if (kind == IntegerChar::digit) {
        started = true;
        if (magnitude < kLimit) magnitude = magnitude * 10 + (*p - '0');
      } else if (kind == IntegerChar::sign && !started) {
        started = true;
        negative = *p == '-';
      } else {
        return false;
      }
    }
  }
  pos = next;
  if (magnitude > kLimit) magnitude = kLimit;
  if (!negative && magnitude == kLimit) magnitude = kLimit - 1;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace recordio

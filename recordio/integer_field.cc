#include "recordio/integer_field.h"

#include <algorithm>
#include <limits>

#include "recordio/numeric_field.h"

namespace recordio {

void write_integer(std::string& out, int64_t value, int32_t width) {
  if (width <= 0) return;
  // Digits go right to left into a buffer, with the sign before them.
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  // Work on the magnitude as unsigned so that the most negative value is fine.
  uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  const size_t length = static_cast<size_t>(end - p);
  const size_t w = static_cast<size_t>(width);
  if (length > w) {
    out.append(w, '*');
    return;
  }
  if (w <= sizeof buffer) {
    std::fill(end - w, p, ' ');
    out.append(end - w, w);
  } else {
    out.append(w - length, ' ');
    out.append(p, length);
  }
}

bool parse_integer(std::string_view field, int32_t& value) {
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p < end && is_field_blank(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Digits with blanks anywhere among them; magnitudes past 32 bits clamp.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - '0';
    if (digit <= 9) {
      if (magnitude < kLimit) magnitude = magnitude * 10 + digit;
    } else if (!is_field_blank(*p)) {
      return false;
    }
  }
  if (magnitude > kLimit) magnitude = kLimit;
  if (!negative && magnitude == kLimit) magnitude = kLimit - 1;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace recordio

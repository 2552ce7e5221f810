#include "recordio/integer_field.h"

#include <limits>

#include "recordio/numeric_field.h"

namespace recordio {

void write_integer(std::string& out, int64_t value, int32_t width) {
  if (width <= 0) return;
  char digits[20];
  int n = 0;
  // Work on the magnitude as unsigned so that the most negative value is fine.
  uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const int length = n + (value < 0 ? 1 : 0);
  if (length > width) {
    out.append(static_cast<size_t>(width), '*');
    return;
  }
  out.append(static_cast<size_t>(width - length), ' ');
  if (value < 0) out.push_back('-');
  while (n > 0) out.push_back(digits[--n]);
}

bool parse_integer(std::string_view field, int32_t& value) {
  bool negative = false;
  bool sign_seen = false;
  bool digit_seen = false;
  int64_t magnitude = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (char c : field) {
    if (is_field_blank(c)) continue;
    if ((c == '+' || c == '-') && !sign_seen && !digit_seen) {
      sign_seen = true;
      negative = c == '-';
    } else if (c >= '0' && c <= '9') {
      digit_seen = true;
      sign_seen = true;  // a sign after a digit is illegal
      if (magnitude < kLimit) magnitude = magnitude * 10 + (c - '0');
    } else {
      return false;
    }
  }
  if (magnitude > kLimit) magnitude = kLimit;
  if (negative) {
    value = static_cast<int32_t>(-magnitude);
  } else {
    value = static_cast<int32_t>(magnitude > kLimit - 1 ? kLimit - 1 : magnitude);
  }
  return true;
}

}  // namespace recordio

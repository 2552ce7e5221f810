#include "recordio/integer_field.h"

#include "recordio/numeric_field.h"

#include <algorithm>
#include <cstring>
#include <limits>


namespace recordio {

namespace {

// "00" to "99", so that digits can be written two at a time.
struct DigitPairs {
  char text[200] = {};
  constexpr DigitPairs() {
    for (int k = 0; k < 100; ++k) {
      text[2 * k] = static_cast<char>('0' + k / 10);
      text[2 * k + 1] = static_cast<char>('0' + k % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

// Writes the decimal digits of `m` ending just before `end`; returns where they begin.
char* write_digits(char* end, uint64_t m) {
  if (m <= 0xFFFFFFFFu) {
    uint32_t v = static_cast<uint32_t>(m);
    while (v >= 100) {
      const unsigned pair = v % 100;
      v /= 100;
      end -= 2;
      end[0] = kDigitPairs.text[2 * pair];
      end[1] = kDigitPairs.text[2 * pair + 1];
    }
    m = v;
  }
  while (m >= 100) {
    const unsigned pair = static_cast<unsigned>(m % 100);
    m /= 100;
    end -= 2;
    end[0] = kDigitPairs.text[2 * pair];
    end[1] = kDigitPairs.text[2 * pair + 1];
  }
  if (m >= 10) {
    end -= 2;
    end[0] = kDigitPairs.text[2 * m];
    end[1] = kDigitPairs.text[2 * m + 1];
  } else {
    *--end = static_cast<char>('0' + m);
  }
  return end;
}


int count_digits(uint64_t m) {
  if (m <= 0xFFFFFFFFu) {
    const uint32_t v = static_cast<uint32_t>(m);
    if (v < 10) return 1;
    if (v < 100) return 2;
    if (v < 1000) return 3;
    if (v < 10000) return 4;
    if (v < 100000) return 5;
    if (v < 1000000) return 6;
    if (v < 10000000) return 7;
    if (v < 100000000) return 8;
    return v < 1000000000 ? 9 : 10;
  }
  int n = 10;
  for (m /= 10000000000u; m != 0; m /= 10) ++n;
  return n;
}

// Blanks by fixed-size pieces: short fields do not pay for a library call.
void put_blanks(char* dest, size_t n) {
  size_t k = 0;
  for (; k + 8 <= n; k += 8) std::memcpy(dest + k, "        ", 8);
  if (n - k >= 4) {
    std::memcpy(dest + k, "    ", 4);
    k += 4;
  }
  if (n - k >= 2) {
    std::memcpy(dest + k, "  ", 2);
    k += 2;
  }
  if (n - k == 1) dest[k] = ' ';
}

}  // namespace

void format_integer(char* dest, int64_t value, int32_t width) {
  if (width <= 0) return;
  const size_t w = static_cast<size_t>(width);
  // The magnitude is unsigned so that the most negative value is fine.
  const uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const size_t length = static_cast<size_t>(count_digits(magnitude)) + (value < 0 ? 1 : 0);
  if (length > w) {
    for (size_t k = 0; k < w; ++k) dest[k] = '*';
    return;
  }
  write_digits(dest + w, magnitude);
  if (value < 0) dest[w - length] = '-';
  put_blanks(dest, w - length);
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

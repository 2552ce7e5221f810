#include "recordio/integer_field.h"

#include "recordio/numeric_field.h"

#include <algorithm>
#include <bit>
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

namespace {

// Writes `value` right-justified in `width` (1 to 8) columns with one 8-byte
// store at `dest`, so the 8 - width bytes after the field are overwritten
// too. False when the value takes more than 8 digits or does not fit.
bool format_in_word(char* dest, int32_t value, size_t width) {
  const bool negative = value < 0;
  const uint32_t m = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  if (m >= 100000000u) return false;
  const int digits = count_digits(m);
  if (static_cast<size_t>(digits + (negative ? 1 : 0)) > width) return false;
  // Eight digits, the first in the lowest byte: halves of four digits in
  // 32-bit lanes, pairs in 16-bit lanes, then single digits in bytes.
  const uint64_t x = (m / 10000) | (uint64_t{m % 10000} << 32);
  const uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Fu;
  const uint64_t pairs = hundreds | ((x - hundreds * 100) << 16);
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
  uint64_t bytes = (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030u;
  // Blanks for the leading zeros, and the sign before the first digit.
  const int lead = 8 - digits;
  if (lead > 0) {
    const uint64_t leading = (uint64_t{1} << (8 * lead)) - 1;
    bytes = (bytes & ~leading) | (0x2020202020202020u & leading);
    if (negative) bytes = (bytes & ~(uint64_t{0xFF} << (8 * (lead - 1)))) | (uint64_t{'-'} << (8 * (lead - 1)));
  }
  bytes >>= 8 * (8 - width);  // the field is the last `width` bytes
  std::memcpy(dest, &bytes, 8);
  return true;
}

}  // namespace

void format_integers(char* dest, const int32_t* values, size_t count, int32_t width) {
  if (width <= 0) return;
  const size_t w = static_cast<size_t>(width);
  for (size_t j = 0; j < count; ++j) {
    // A whole-word store may spill only into the fields still to come.
    const bool room = (count - j) * w >= 8;
    if constexpr (std::endian::native == std::endian::little) {
      if (room && w <= 8 && format_in_word(dest + j * w, values[j], w)) continue;
    }
    format_integer(dest + j * w, values[j], width);
  }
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

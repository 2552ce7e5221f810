#pragma once
// The common integer field read a machine word at a time. Nearly every field
// of a real file is blanks, an optional minus, then digits; such a field of at
// most 7 columns, all on the line, is checked and converted here with a few
// word operations. Anything else (a plus, a comma, a tab, inner or trailing
// blanks, a letter) is left to the character rule (IntegerText), which stays
// the definition: wherever this answers, it answers as that rule does.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace recordio {
namespace plain_integer {

constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr uint64_t kBlanks = kEveryByte * ' ';

// The high bit of each byte of `x` above 9 ('0' to '9' xor '0' are 0 to 9):
// a byte plus 118 reaches 128 from 10 on. A byte of 138 or more carries into
// the next one, but has its own high bit set, so that only bytes after it
// can be marked wrongly, and only as not being digits.
inline uint64_t bytes_over_9(uint64_t x) { return ((x + kEveryByte * (128 - 10)) | x) & (kEveryByte * 0x80); }

// Eight digit values, the most significant in the lowest byte, as a number:
// neighbouring digits make pairs, pairs make quads, quads the number. No
// partial sum outgrows its lane (99 in a byte, 9999 in 16 bits).
inline uint32_t eight_digits(uint64_t digits) {
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
  digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
  return static_cast<uint32_t>(digits) * 10000 + static_cast<uint32_t>(digits >> 32);
}

// The value of a field of `width` (1 to 7) columns in the top bytes of
// `word`, its first column lowest, the bytes below it blanks: when it is
// blanks, an optional minus and digits. At most 7 digits need no clamping.
inline bool parse_word(uint64_t word, int32_t& value) {
  const uint64_t digit_values = word ^ (kEveryByte * '0');
  // The lowest byte is never a digit, so the highest byte that is not is
  // always there (only bytes above a byte wrongly marked could be wrongly
  // marked, and such a byte is no digit, blank or minus: the field fails
  // either way). The digits are the bytes above it.
  const int upper = std::countl_zero(bytes_over_9(digit_values) | 1);
  const uint64_t ahead = ~uint64_t{0} >> upper;  // the blanks and the sign
  // Those bytes are blanks, or the top one is '-' ('-' xor ' ' is 0x0D).
  const uint64_t differ = (word ^ kBlanks) & ahead;
  if (differ != 0 && differ != uint64_t{'-' ^ ' '} << (56 - upper)) return false;
  const uint32_t magnitude = eight_digits(digit_values & ~ahead);
  value = differ != 0 ? -static_cast<int32_t>(magnitude) : static_cast<int32_t>(magnitude);
  return true;
}

// The `width` columns at `pos` in the top bytes of a word, the bytes below
// them blanks. One 8-byte load that stays on the line: from the field on, or
// ending where the field ends. False when the field is not all on the line,
// or is wider than 7 columns, or the line is too short for either load, and
// on machines whose words hold bytes the other way.
inline bool load_field(std::string_view line, size_t pos, size_t width, uint64_t& word) {
  if constexpr (std::endian::native != std::endian::little) return false;
  if (width == 0 || width > 7 || pos > line.size() || line.size() - pos < width) return false;
  const size_t below = 8 * (8 - width);  // bits of the word under the field
  if (line.size() - pos >= 8) {
    std::memcpy(&word, line.data() + pos, 8);
    word <<= below;
  } else if (pos + width >= 8) {
    std::memcpy(&word, line.data() + pos + width - 8, 8);
    word = (word >> below) << below;
  } else {
    return false;
  }
  word |= kBlanks >> (64 - below);
  return true;
}

}  // namespace plain_integer

// Reads the int(w) field at `pos` when it is plain (see above) and moves
// `pos` past it; false, with `pos` as it was, for the rule to read it.
inline bool read_plain_integer_field(std::string_view line, size_t& pos, int32_t width, int32_t& value) {
  uint64_t word;
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  if (!plain_integer::load_field(line, pos, w, word) || !plain_integer::parse_word(word, value)) return false;
  pos += w;
  return true;
}

}  // namespace recordio

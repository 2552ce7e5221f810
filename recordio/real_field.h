#pragma once
// Real input fields with implied decimals (fixed(w.d) and the real fields of
// run-time layouts).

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

// Reads a field's text (as taken by take_numeric_field): blanks anywhere are
// dropped; an empty field, or a sign or point without any digit, is 0.
// Otherwise: sign, digits with at most one point, and an optional exponent
// (E, D or Q with an optionally signed integer, or a bare sign and integer);
// an exponent needs at least one mantissa digit before it.
// Without a point, one is placed before the last `decimals` mantissa digits.
// The result is the nearest float. Returns false on any other character.
bool parse_real(std::string_view field, int32_t decimals, float& value);

}  // namespace recordio

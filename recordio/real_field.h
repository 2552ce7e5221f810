#pragma once
// Real input fields with implied decimals (fixed(w.d) and the real fields of
// run-time layouts).

#include <cstdint>
#include <string_view>

#include "recordio/numeric_field.h"

namespace recordio {

// Reads a field's text (as taken by take_numeric_field): blanks anywhere are
// dropped; an empty field, or a sign or point without any digit, is 0.
// Otherwise: sign, digits with at most one point, and an optional exponent
// (E, D or Q with an optionally signed integer, or a bare sign and integer);
// an exponent needs at least one mantissa digit before it.
// Without a point, one is placed before the last `decimals` mantissa digits.
// The result is the nearest float. Returns false on any other character.
bool parse_real(std::string_view field, int32_t decimals, float& value);

}  // namespace recordio

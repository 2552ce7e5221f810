#pragma once
// fixed(w.d) output of single-precision reals.

#include <cstdint>

namespace recordio {

// Writes `value` with `decimals` decimals right-justified in exactly `width`
// columns at `dest`. Only the first 8 significant digits of the value's exact
// decimal expansion are used; the digit after the last printed one (or the
// 8th) rounds half away from zero. NaN and infinities show as "NaN" and "INF"
// with their sign; a value that does not fit fills the field with asterisks.
void format_fixed(char* dest, float value, int32_t width, int32_t decimals);

// The first 8 significant digits of |value|'s exact decimal expansion, and the
// power of ten of the place just above the first one: |value| is
// 0.d1d2d3... times 10^exponent. Zero gives eight zeros and exponent 0.
struct SignificantDigits {
  char digits[8];
  int32_t exponent;
};
SignificantDigits exact_significant_digits(float value);

}  // namespace recordio

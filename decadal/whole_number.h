#pragma once
// Turning a value into a whole number for the file.

#include <cmath>
#include <cstdint>
#include <limits>

namespace decadal {

// The nearest integer, halves away from zero, worked in single precision: add
// or subtract 0.5 and drop the fraction. From 2^23 up a float is already
// whole. Values beyond 32 bits (and NaN) have no integer; they become the
// extremes, which no file field can hold.
inline int32_t nearest_whole(float v) {
  if (std::isnan(v)) return std::numeric_limits<int32_t>::min();
  if (std::fabs(v) < 8388608.0f) v = v >= 0.0f ? v + 0.5f : v - 0.5f;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace decadal

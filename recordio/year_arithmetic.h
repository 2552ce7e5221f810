#pragma once
// The 32-bit year and count arithmetic every part shares: years and counts
// wrap as two's-complement 32-bit numbers, never overflow.

#include <cstdint>

namespace recordio {

inline constexpr int32_t wrap_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline constexpr int32_t wrap_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The year of the last of `count` values of a series whose first value is
// of year `first`; and the other way round.
inline constexpr int32_t last_year_of(int32_t first, int32_t count) { return wrap_sub(wrap_add(first, count), 1); }
inline constexpr int32_t first_year_of(int32_t last, int32_t count) { return wrap_add(wrap_sub(last, count), 1); }

}  // namespace recordio

#pragma once
// The 32-bit year and count arithmetic every part shares: years and counts
// wrap as two's-complement 32-bit numbers, never overflow.

#include <cstdint>

namespace recordio {

inline int32_t wrap_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrap_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace recordio

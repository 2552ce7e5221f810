#pragma once
// The parts of the series store one call of the series procedures works on:
// one slot's identifiers, years and count, and the shared value buffers.

#include <cstdint>
#include <span>

#include "recordio/fixed_text.h"
#include "recordio/year_arithmetic.h"

namespace decadal {

using SeriesId = recordio::FixedText<8>;

inline constexpr int32_t kValueCapacity = 5000;  // values of one series
inline constexpr int32_t kEndSignal = -999;      // in nval and nread: the input has ended

struct SeriesSlot {
  SeriesId& id;
  int32_t& fyom;
  int32_t& nval;
  std::span<float> values;  // values(1) is values[0]
  std::span<int32_t> depth;
  int32_t& nread;
  SeriesId& extid;
};

// Decades run from a year ending in 0 to one ending in 9, for negative years
// too: the position of a year in its decade is 0 to 9.
inline int32_t decade_position(int32_t year) {
  const int32_t r = year % 10;
  return r < 0 ? r + 10 : r;
}

}  // namespace decadal

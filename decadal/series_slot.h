#pragma once
// The parts of the series store one call of the series procedures works on:
// one slot's identifiers, years and count, and the shared value buffers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "recordio/fixed_text.h"
#include "recordio/year_arithmetic.h"

namespace decadal {

using SeriesId = recordio::FixedText<8>;

inline constexpr int32_t kValueCapacity = 5000;  // values of one series
inline constexpr int32_t kEndSignal = -999;      // in nval and nread: the input has ended

struct SeriesSlot {
  SeriesId& id;              // the series identifier
  int32_t& fyom;             // first year of measure
  int32_t& nval;             // number of values; kEndSignal when the input has ended
  std::span<float> values;   // the values; values(1) is values[0]
  std::span<int32_t> depth;  // sample counts of a chronology's values
  int32_t& nread;            // read calls so far; kEndSignal when the input has ended
  SeriesId& extid;           // extended identifier of a measurement series
};

// The stop text of `procedure` for a series with more values than the buffer
// holds, named by `series`.
inline std::string over_capacity_text(std::string_view procedure, std::string_view series) {
  return "sbr " + std::string(procedure) + ":  over " + std::to_string(kValueCapacity) + " values in series " +
         std::string(series);
}

// Decades run from a year ending in 0 to one ending in 9, for negative years
// too: the position of a year in its decade is 0 to 9.
inline int32_t decade_position(int32_t year) {
  const int32_t r = year % 10;
  return r < 0 ? r + 10 : r;
}

}  // namespace decadal

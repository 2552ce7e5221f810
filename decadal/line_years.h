#pragma once
// The years the writer puts on the lines of a series, and which of them a
// decadal file can hold.

#include <cstdint>

#include "decadal/series_slot.h"
#include "recordio/year_arithmetic.h"

namespace decadal {

// The years of the first and the last line of a series of `nval` values
// (at least one) from `fyom`. The first line carries the first year; the
// last one is the line of the last value, or, when that value ends its
// decade, the line after it, which holds only the marker or the filler.
struct LineYears {
  int64_t first = 0;
  int64_t last = 0;
};

inline LineYears line_years(int32_t fyom, int32_t nval) {
  const int64_t last_value = recordio::last_year_of(fyom, nval);
  const int32_t d = decade_position(static_cast<int32_t>(last_value % 10));
  const int64_t decade_start = last_value - d;
  const int64_t last_line = d == 9 ? last_value + 1 : decade_start > fyom ? decade_start : fyom;
  return {fyom, last_line};
}

// The year columns hold four digits, or a sign and four digits before -999.
inline constexpr int64_t kEarliestLineYear = -9999;
inline constexpr int64_t kLatestLineYear = 9999;

inline bool fits_year_columns(int64_t year) { return year >= kEarliestLineYear && year <= kLatestLineYear; }

}  // namespace decadal

#pragma once
// The search for the optimum common interval: the block of years F..L that
// holds the most rings (series covering every year of it, times its years).

#include <cstdint>
#include <span>

namespace stats {

struct CommonInterval {
  int32_t first_year = 0;  // F
  int32_t last_year = 0;   // L
  int32_t years = 0;       // L - F + 1
  int32_t series = 0;      // series with first <= F and last >= L
  int64_t rings = 0;       // series * years, 0 when no block has rings
};

// Candidates are taken in this order: for each L of `distinct_last_years` in
// turn, for each position j of `first_years` in turn, F = first_years[j].
// The first candidate whose rings exceed every earlier one wins; `first_years`
// and `last_years` describe the same series position by position.
CommonInterval find_optimum_interval(std::span<const int32_t> first_years, std::span<const int32_t> last_years,
                                     std::span<const int32_t> distinct_last_years);

}  // namespace stats

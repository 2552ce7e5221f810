#pragma once
// Runs of years, the way the summaries of a collection list years: from its
// first year to its last, both in it.

#include <cstdint>
#include <span>
#include <vector>

namespace dating {

struct YearRun {
  int32_t first_year = 0;
  int32_t last_year = 0;
};

// The runs of years where `marked` is not 0, marked[i] of the year first_year + i.
std::vector<YearRun> runs_of_marked(int32_t first_year, std::span<const uint8_t> marked);

}  // namespace dating

/*
 * Flags the zeros of each series by year for runs_of_marked to turn into runs, while one map
 * across all the series counts them by calendar year.
 */
#include "dating/zero_rings.h"

#include <map>

namespace dating {

ZeroRings zero_rings(std::span<const ReadValues> series) {
  ZeroRings out;
  std::map<int32_t, int32_t> by_year;
  for (size_t k = 0; k < series.size(); ++k) {
    const ReadValues& s = series[k];
    std::vector<uint8_t> zero(s.values.size(), 0);
    for (size_t i = 0; i < s.values.size(); ++i) {
      if (s.values[i] != 0.0) continue;
      zero[i] = 1;
      ++out.rings;
      ++by_year[static_cast<int32_t>(int64_t{s.first_year} + static_cast<int64_t>(i))];
    }
    for (const YearRun& run : runs_of_marked(s.first_year, zero)) out.runs.push_back({k, run});
  }
  // The map iterates in ascending key order, which puts `years` in rising order.
  for (const auto& [year, count] : by_year) out.years.push_back({year, count});
  return out;
}

}  // namespace dating

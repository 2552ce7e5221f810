/*
 * Scans the marks once, extending each run to its last marked year before storing it.
 */
#include "dating/year_runs.h"

#include <cstddef>

namespace dating {

std::vector<YearRun> runs_of_marked(int32_t first_year, std::span<const uint8_t> marked) {
  std::vector<YearRun> runs;
  for (size_t from = 0; from < marked.size();) {
    if (!marked[from]) {
      ++from;
      continue;
    }
    size_t to = from;
    while (to + 1 < marked.size() && marked[to + 1]) ++to;
    // Marks 0 1 1 0 1 from 1900 give the runs 1901-1902 and 1904-1904.
    runs.push_back({static_cast<int32_t>(int64_t{first_year} + static_cast<int64_t>(from)),
                    static_cast<int32_t>(int64_t{first_year} + static_cast<int64_t>(to))});
    from = to + 1;
  }
  return runs;
}

}  // namespace dating

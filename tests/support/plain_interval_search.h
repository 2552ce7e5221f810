#pragma once
// The optimum common interval found the plain way: every candidate in turn,
// counting the series from scratch each time. The tests hold the fast search
// against it, and the benchmark measures against it.

#include <cstdint>
#include <span>

#include "recordio/year_arithmetic.h"
#include "stats/common_interval_search.h"

namespace testing_support {

inline stats::CommonInterval plain_interval_search(std::span<const int32_t> firsts, std::span<const int32_t> lasts,
                                                   std::span<const int32_t> distinct) {
  stats::CommonInterval best;
  const size_t n = firsts.size();
  for (int32_t last : distinct) {
    for (size_t j = 0; j < n; ++j) {
      const int32_t first = firsts[j];
      const int32_t years = recordio::wrap_add(recordio::wrap_sub(last, first), 1);
      int32_t series = 0;
      for (size_t m = 0; m < n; ++m) {
        if (firsts[m] <= first && lasts[m] >= last) ++series;
      }
      const int64_t rings = int64_t{series} * int64_t{years};
      if (rings > best.rings) best = {first, last, years, series, rings};
    }
  }
  return best;
}

}  // namespace testing_support

/*
 * Picks out the years of lowest index by ranking each present value among all present values, gaps
 * taking no part.
 */
#include "dating/marker_years.h"

#include <algorithm>
#include <cstddef>

namespace dating {

std::vector<int32_t> marker_years(const IndexChronology& chronology) {
  std::vector<double> sorted;
  for (size_t i = 0; i < chronology.values.size(); ++i) {
    if (i < chronology.present.size() && chronology.present[i] != 0) sorted.push_back(chronology.values[i]);
  }
  std::sort(sorted.begin(), sorted.end());
  std::vector<int32_t> years;
  for (size_t i = 0; i < chronology.values.size(); ++i) {
    if (i >= chronology.present.size() || chronology.present[i] == 0) continue;
    const auto lower = std::lower_bound(sorted.begin(), sorted.end(), chronology.values[i]) - sorted.begin();
    // lower counts the strictly smaller values, so equal ones share a rank. Among 20 years, ranks
    // 0 and 1 pass, while rank 2 gives 20 < 20 and fails.
    if (static_cast<size_t>(lower) * 10 < sorted.size()) {
      years.push_back(static_cast<int32_t>(int64_t{chronology.first_year} + static_cast<int64_t>(i)));
    }
  }
  return years;
}

}  // namespace dating

#pragma once
// A master against the one it should equal: `got` spans the years of the whole
// master, `expected` was rebuilt from fewer series and may span fewer; each of
// got's years must be a gap where expected has none, and within `tolerance`
// of expected's value elsewhere.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dating/master.h"
#include "dating/prepared_series.h"
#include "synthetic.h"

namespace dating_testing {

inline void expect_same_master(const dating::Master& got, const dating::Master& expected, double tolerance,
                               size_t left_out) {
  for (size_t i = 0; i < got.values.size(); ++i) {
    const int64_t at = int64_t{got.first_year} + static_cast<int64_t>(i) - expected.first_year;
    const bool in_expected = at >= 0 && at < static_cast<int64_t>(expected.values.size());
    const uint8_t present = in_expected ? expected.present[static_cast<size_t>(at)] : 0;
    ASSERT_EQ(got.present[i], present) << "without " << left_out << ", year " << i;
    if (present) {
      EXPECT_NEAR(got.values[i], expected.values[static_cast<size_t>(at)], tolerance) << "without " << left_out;
    }
  }
}

// `count` trees of `years` years, prepared for dating, the k-th starting
// k * step years after first_year in one climate.
inline std::vector<dating::PreparedSeries> prepared_trees(uint32_t seed, size_t count, size_t step, size_t years,
                                                          int32_t first_year) {
  const std::vector<double> climate = normals(seed, step * count + years);
  std::vector<dating::PreparedSeries> series;
  for (size_t k = 0; k < count; ++k) {
    series.push_back(
        dating::prepare_series(first_year + static_cast<int32_t>(step * k),
                               ring_widths(climate, step * k, years, seed * 100 + static_cast<uint32_t>(k))));
  }
  return series;
}

}  // namespace dating_testing

#pragma once
// Synthetic trees for the dating benchmarks: ring widths of many trees spread
// over one climate, and a master of trees of the same climate.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dating/master.h"
#include "dating/prepared_series.h"
#include "dating/synthetic.h"  // tests/dating

namespace dating_bench {

inline constexpr int32_t kFirstYear = 0;

// The ring widths of `count` trees of `years` years each, spread evenly over
// a climate of `climate_years` years (the last start leaves room for a tree).
struct Forest {
  std::vector<double> climate;
  std::vector<int32_t> first_years;
  std::vector<std::vector<double>> widths;
};

inline Forest forest(size_t climate_years, size_t count, size_t years, uint32_t seed) {
  Forest f{dating_testing::normals(seed, climate_years), {}, {}};
  const size_t room = climate_years > years ? climate_years - years : 0;
  for (size_t k = 0; k < count; ++k) {
    const size_t from = count > 1 ? room * k / (count - 1) : 0;
    f.first_years.push_back(kFirstYear + static_cast<int32_t>(from));
    f.widths.push_back(dating_testing::ring_widths(f.climate, from, years, seed + 1 + static_cast<uint32_t>(k)));
  }
  return f;
}

// A master of trees of 300 years, about 15 deep, over `years` years.
inline dating::Master master_of(const Forest& f, size_t years) {
  std::vector<dating::PreparedSeries> trees;
  const size_t count = years / 20 + 2;
  for (size_t k = 0; k < count; ++k) {
    const size_t from = (years - 300) * k / (count - 1);
    const auto seed = 9000 + static_cast<uint32_t>(k);
    trees.push_back(dating::prepare_series(kFirstYear + static_cast<int32_t>(from),
                                           dating_testing::ring_widths(f.climate, from, 300, seed)));
  }
  return dating::MeasurementMaster(trees).master();
}

}  // namespace dating_bench

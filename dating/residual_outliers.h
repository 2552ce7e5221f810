#pragma once
// The outliers of a collection: the years where a series' prewhitened
// residual lies more than 3 standard deviations from the mean of its
// residuals, the series' own (n - 1) standard deviation: a ring measured
// wrong, or a year the tree alone lived through.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/prepared_series.h"

namespace dating {

inline constexpr double kOutlierDeviations = 3.0;

struct ResidualOutlier {
  size_t series = 0;  // index among the series given
  int32_t year = 0;
  double residual = 0.0;
  double deviations = 0.0;  // (residual - mean) / sd: below the mean, negative
};

// In the order of the series, then of the years. Flat series have none.
std::vector<ResidualOutlier> residual_outliers(std::span<const PreparedSeries> series);

}  // namespace dating

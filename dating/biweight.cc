#include "dating/biweight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dating {
namespace {

constexpr int kMaxSteps = 100;
constexpr double kSettled = 1e-12;

// The median of `v`, reordering it.
double median_in_place(std::vector<double>& v) {
  const size_t half = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(half), v.end());
  const double upper = v[half];
  if (v.size() % 2 == 1) return upper;
  const double lower = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(half));
  return lower + (upper - lower) / 2.0;
}

}  // namespace

double biweight_mean(std::span<const double> values, std::vector<double>& scratch, double c) {
  if (values.empty()) return 0.0;
  scratch.assign(values.begin(), values.end());
  double center = median_in_place(scratch);
  for (size_t i = 0; i < values.size(); ++i) scratch[i] = std::fabs(values[i] - center);
  const double scale = median_in_place(scratch);
  if (!(scale > 0.0)) return center;
  const double reach = c * scale;
  for (int step = 0; step < kMaxSteps; ++step) {
    double weights = 0.0;
    double weighted = 0.0;
    for (double x : values) {
      const double u = (x - center) / reach;
      if (std::fabs(u) >= 1.0) continue;
      const double w = (1.0 - u * u) * (1.0 - u * u);
      weights += w;
      weighted += w * x;
    }
    if (!(weights > 0.0)) break;
    const double next = weighted / weights;
    const bool settled = std::fabs(next - center) <= kSettled * scale;
    center = next;
    if (settled) break;
  }
  return center;
}

double biweight_mean(std::span<const double> values, double c) {
  std::vector<double> scratch;
  return biweight_mean(values, scratch, c);
}

}  // namespace dating

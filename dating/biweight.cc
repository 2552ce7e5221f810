/*
 * Computes robust means that start from the median and weigh each value by its distance from it,
 * in units of the median distance. The iterated and the one-step mean share the two median
 * helpers, which need sorted, non-empty input, so both return 0 for an empty span before calling
 * them. The unsorted overloads filter and sort first, then hand over to the iterated mean.
 */
#include "dating/biweight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dating {
namespace {

double middle_of(double lower, double upper) { return lower + (upper - lower) / 2.0; }

double median_of_sorted(std::span<const double> v) {
  const size_t half = v.size() / 2;
  return v.size() % 2 == 1 ? v[half] : middle_of(v[half - 1], v[half]);
}

// The median of |x - centre| over sorted values, walking out from the centre
// and taking the nearer side each time: the distances come in rising order.
double median_distance(std::span<const double> v, double centre) {
  const size_t n = v.size();
  // Values equal to the centre fall on the left side, where they are taken first at distance 0.
  size_t right = static_cast<size_t>(std::upper_bound(v.begin(), v.end(), centre) - v.begin());
  size_t left = right;  // the values below index `left` are not yet taken
  double previous = 0.0;
  for (size_t taken = 0;; ++taken) {
    double d = 0.0;
    // A tie takes the left value. For 1, 2, 4, 9 and centre 3 the distances come as 1, 1, 2, and
    // the result is 1.5.
    if (right < n && (left == 0 || v[right] - centre < centre - v[left - 1])) {
      d = v[right++] - centre;
    } else {
      d = centre - v[--left];
    }
    if (taken == n / 2) return n % 2 == 1 ? d : middle_of(previous, d);
    previous = d;
  }
}

}  // namespace

double biweight_mean_of_sorted(std::span<const double> ascending, double c) {
  if (ascending.empty()) return 0.0;
  double center = median_of_sorted(ascending);
  const double scale = median_distance(ascending, center);
  // Returning here also keeps the division below from a zero scale.
  if (!(scale > 0.0)) return center;
  const double per_reach = 1.0 / (c * scale);
  for (int step = 0; step < kBiweightMaxSteps; ++step) {
    double weights = 0.0;
    double weighted = 0.0;
    for (double x : ascending) {
      const double u = (x - center) * per_reach;
      const double near = std::max(0.0, 1.0 - u * u);  // 0 from |u| = 1 on
      weights += near * near;
      weighted += near * near * x;
    }
    if (!(weights > 0.0)) break;
    const double next = weighted / weights;
    // Measured against the old center, so it must come before the assignment.
    const bool settled = std::fabs(next - center) <= kBiweightSettled * scale;
    center = next;
    if (settled) break;
  }
  return center;
}

double one_step_biweight_mean_of_sorted(std::span<const double> ascending, double c) {
  if (ascending.empty()) return 0.0;
  const double center = median_of_sorted(ascending);
  // For 1, 1, 1, 5 the median distance is 0 and reach is 1e-6, so 5 gets no weight and the mean is
  // 1.
  const double reach = c * median_distance(ascending, center) + kOneStepScaleFloor;
  double weights = 0.0;
  double weighted = 0.0;
  for (double x : ascending) {
    const double u = (x - center) / reach;
    const double near = std::max(0.0, 1.0 - u * u);
    weights += near * near;
    weighted += near * near * x;
  }
  return weights > 0.0 ? weighted / weights : center;
}

double biweight_mean(std::span<const double> values, std::vector<double>& scratch, double c) {
  scratch.clear();
  for (double v : values) {
    // Dropped before the sort because NaN has no place in its ordering; if nothing is left, the
    // result is 0.
    if (std::isfinite(v)) scratch.push_back(v);
  }
  std::sort(scratch.begin(), scratch.end());
  return biweight_mean_of_sorted(scratch, c);
}

double biweight_mean(std::span<const double> values, double c) {
  std::vector<double> scratch;
  return biweight_mean(values, scratch, c);
}

}  // namespace dating

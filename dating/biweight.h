#pragma once
// Tukey's biweight mean: a mean that gives values far from the bulk less
// weight, and none beyond c scale units, so that one odd tree does not move a
// master year.

#include <span>
#include <vector>

namespace dating {

inline constexpr double kBiweightC = 9.0;
inline constexpr int kBiweightMaxSteps = 100;
inline constexpr double kBiweightSettled = 1e-12;  // of the scale: a step that moves M no more ends the steps

// Starts at the median M; the scale S is the median of |x - M| (the MAD, kept
// fixed). Each step takes the weighted mean with weights (1 - u^2)^2 for
// |u| < 1 and 0 beyond, u = (x - M) / (c S), and makes it the new M. The steps
// stop when M moves by no more than 1e-12 S, or after 100 steps. When S is 0
// (half the values or more are equal) the median is the result. An empty span
// gives 0. The values are finite and in rising order.
double biweight_mean_of_sorted(std::span<const double> ascending, double c = kBiweightC);

// The same for values in any order, those that are not finite left out;
// `scratch` is working room, so that many calls allocate once.
double biweight_mean(std::span<const double> values, std::vector<double>& scratch, double c = kBiweightC);

double biweight_mean(std::span<const double> values, double c = kBiweightC);

// The one-step biweight mean, the robust mean of R's dplR (of its chronology
// and its series intercorrelation): the weighted mean, once, of the values
// with weights (1 - u^2)^2 for |u| <= 1 and 0 beyond, u = (x - M) / (c S +
// 1e-6), M the median and S the median of |x - M|. The 1e-6 keeps u finite
// where S is 0, and then only the values equal to M have weight. Unlike the
// mean above, M is not taken again from the weighted mean until it settles.
// Values finite and in rising order; an empty span gives 0.
inline constexpr double kOneStepScaleFloor = 1e-6;

double one_step_biweight_mean_of_sorted(std::span<const double> ascending, double c = kBiweightC);

}  // namespace dating

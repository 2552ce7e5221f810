#pragma once
// The cubic smoothing spline that takes the growth trend out of a series of
// yearly values: of all twice-differentiable curves g it is the one that makes
//   sum (y_i - g(i))^2 + alpha * integral g''(x)^2 dx
// smallest, for values one year apart.

#include <cstddef>
#include <span>
#include <vector>

namespace dating {

// The wavelength, in years, at which the usual dating spline keeps half of a
// wave's amplitude.
inline constexpr double kStandardWavelength = 32.0;

// The alpha whose spline keeps half the amplitude of a sine wave of
// `wavelength` years (at least 2) in the interior of a long record. Away from
// the ends the spline acts on a wave of angular frequency w as the factor
//   H(w) = 1 / (1 + alpha * 3 * (2 - 2 cos w)^2 / (2 + cos w)),
// so H = 1/2 at w = 2 pi / wavelength gives alpha = (2 + cos w) / (12 (1 - cos w)^2).
double smoothing_parameter(double wavelength);

// The spline's values at the years of `values`, in time proportional to their
// number. Fewer than three values are their own curve, as is any straight line.
std::vector<double> smoothing_spline(std::span<const double> values, double wavelength = kStandardWavelength);

// The weight of value `at` of n on its own curve: how much the curve there
// moves with that value alone (1 for fewer than three values).
double own_weight(size_t n, size_t at, double wavelength = kStandardWavelength);

}  // namespace dating

#pragma once
// The expressed population signal (EPS) of a chronology: how well the mean
// of its n series stands for the population's signal, given the mean
// correlation rbar between them,
//   EPS = n rbar / (1 + (n - 1) rbar).
// 0.85 is the field's usual floor. The chronology's EPS takes n as the mean
// number of series a year (with a width, over the years from the earliest
// width to the latest, a year without any counting 0); the years where EPS
// with that year's own n falls below 0.85 are those to use with care.

#include <optional>
#include <vector>

#include "dating/sample_depth.h"
#include "dating/year_runs.h"

namespace dating {

inline constexpr double kEpsFloor = 0.85;

// Nothing where 1 + (n - 1) rbar is not above 0 (a strongly negative rbar).
std::optional<double> expressed_population_signal(double rbar, double n);

struct ExpressedSignal {
  double mean_depth = 0.0;     // n: series with a width, a year
  std::optional<double> eps;   // with that n
  std::vector<YearRun> below;  // the years whose own EPS is below 0.85 (or has none)
};

// From rbar and the sample depth of the series with a width (widths_depth).
// Without rbar there is no EPS, and no year is known to fall below.
ExpressedSignal expressed_signal(std::optional<double> rbar, const SampleDepth& with_width);

}  // namespace dating

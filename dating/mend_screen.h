#pragma once
// A quick first look at every mend of a series: the t each would give if a
// mend only moved the series' residuals to their new years, the ring it makes
// (put in or merged, neutral while searching) with a residual of 0. Spline
// and prewhitening are not run again, so one pass of running sums scores
// every year; the mends that look best are then scored in full.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "dating/master.h"
#include "dating/mend.h"
#include "dating/prepared_series.h"

namespace dating {

// A mend at ring index `at` of the series placed `shift` years from its own.
struct MendTrial {
  MendKind kind = MendKind::insert;
  size_t at = 0;
  int32_t shift = 0;
  double t = 0.0;
};

// Every mend that `allowed(kind, at)` lets through, at each of `shifts`, with
// its quick t; those with fewer than min_overlap years in common, or without
// variation, are left out.
std::vector<MendTrial> screen_mends(const PreparedSeries& series, std::span<const int32_t> shifts,
                                    const Master& master, int32_t min_overlap,
                                    const std::function<bool(MendKind, size_t)>& allowed);

}  // namespace dating

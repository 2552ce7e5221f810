#pragma once
// A quick first look at every mend of a series, before the best of them are
// scored in full: the t each would give if the mend left the series' curve
// and its model of growth as they are. The ring the mend makes takes its
// value as written (0 put in, the sum of two merged) over the curve there,
// and it and the rings whose residuals lean on it get their residuals anew;
// the other rings keep theirs, moved to their new years. Spline and
// prewhitening are not run again, so one pass of running sums scores every
// year; the mends that come near the best are then scored in full.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "dating/master.h"
#include "dating/mend.h"

namespace dating {

// The weight of the ring a mend makes in its placing (see mend_scoring.h).
inline constexpr double kMadeRingWeight = 0.5;

// A mend at ring index `at` of the series placed `shift` years from its own.
struct MendTrial {
  MendKind kind = MendKind::insert;
  size_t at = 0;
  int32_t shift = 0;
  double t = 0.0;        // of the mended series, the ring the mend makes as written
  double placing = 0.0;  // the same with the ring the mend makes at half weight: see mend_scoring.h
};

// Every mend of the series (`values[i]` of first_year + i) that
// `allowed(kind, at)` lets through, at each of `shifts`, with its quick t;
// those with fewer than min_overlap years in common, or without variation,
// or whose quick t is below least_t, are left out.
std::vector<MendTrial> screen_mends(int32_t first_year, std::span<const double> values, std::span<const int32_t> shifts,
                                    const Master& master, int32_t min_overlap,
                                    const std::function<bool(MendKind, size_t)>& allowed, double least_t);

}  // namespace dating

#pragma once
// What the check of a whole dated file reports beside the placements: how
// well its series agree with one another, and the plain statistics of each.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/correlation_choice.h"
#include "dating/leave_one_out.h"
#include "dating/master.h"
#include "dating/prepared_series.h"

namespace dating {

// Mean sensitivity, the mean relative change from ring to ring, the field's
// sens1 (as R's dplR names it; its sens2, weighted by the widths, differs):
//   (1 / (n - 1)) sum_(t=2..n) |x_t - x_(t-1)| / ((x_t + x_(t-1)) / 2),
// a pair of rings both of width 0 counting as no change. 0 below 2 values.
// With `present` (as long as the values), only the pairs of years that
// both have a value count, n - 1 their number: a chronology with gaps.
double mean_sensitivity(std::span<const double> widths, std::span<const uint8_t> present = {});

// The first-order autocorrelation of the widths:
//   sum_(t=1..n-1) (x_t - m)(x_(t+1) - m) / sum_(t=1..n) (x_t - m)^2.
// 0 below 2 values or when they do not vary. With `present`, m and the sum
// of squares are over the years with a value, the sum of products over the
// pairs of years that both have one.
double first_order_autocorrelation(std::span<const double> widths, std::span<const uint8_t> present = {});

struct SeriesStatistics {
  int32_t ar_order = 0;  // of the prewhitening of its index
  double mean_sensitivity = 0.0;
  double first_order_autocorrelation = 0.0;
  double mean_width = 0.0;
  int32_t zero_rings = 0;  // rings of width 0, the archives' mark of an absent ring
};

// Of the widths of a series, with the AR order of their preparation.
SeriesStatistics series_statistics(std::span<const double> widths);

// The series intercorrelation: r of each series' residuals with the master
// of all the others over the years they share (nothing for a series without
// one), Pearson's unless told, and the mean of those r.
struct Intercorrelation {
  std::vector<std::optional<double>> r;
  std::optional<double> mean;
};

// The masters and each series' r are made on `each`.
Intercorrelation series_intercorrelation(std::span<const PreparedSeries> series, Correlation how = Correlation::pearson,
                                         const EachIndex& each = each_in_turn);

// The same against `masters`, made of these series already, and its parts:
// the r of series k with the master of the others, and the mean of the r.
Intercorrelation series_intercorrelation(std::span<const PreparedSeries> series, const LeaveOneOut& masters,
                                         Correlation how = Correlation::pearson, const EachIndex& each = each_in_turn);
std::optional<double> r_with_the_others(std::span<const PreparedSeries> series, const LeaveOneOut& masters, size_t k,
                                        Correlation how = Correlation::pearson);
Intercorrelation intercorrelation_of(std::vector<std::optional<double>> r);

}  // namespace dating

#pragma once
// The series intercorrelation as R's dplR gives it by default (its
// interseries.cor, and so its rwl.report), for a user who sets the two side
// by side:
//   1. each series' widths over the series' own mean;
//   2. prewhitened by the autoregressive model, fitted by Yule-Walker, of the
//      order from 0 to min(n - 1, floor(10 log10 n)) that AIC picks (n the
//      series' values), the residuals plus the series' mean (after step 1,
//      1): its first `order` years have no value;
//   3. for each series a master of all the others, year by year the one-step
//      biweight mean of their values (one_step_biweight_mean_of_sorted);
//   4. Spearman's rho between the series and its master over the years both
//      have; and the mean of those rho over the series.
// It differs from dating's own series_intercorrelation in every step but the
// leaving out of the series: that one divides each series by its 32-year
// spline, not by its mean, so slow changes of growth do not enter; it keeps
// the AR order at 3 or below; its master is the biweight mean taken again
// until it settles (without the 1e-6); and its r is Pearson's unless the
// settings choose rho. The two figures of one file differ, this one mostly
// the lower: a user who sets them side by side should know which is which.

#include <span>

#include "dating/each_index.h"
#include "dating/prepared_series.h"
#include "dating/series_statistics.h"

namespace dating {

// The highest AR order the rule allows for n values.
int32_t dplr_max_ar_order(size_t n);

// Of the series as dating reads their widths (read_values), every one taking
// part. A series whose mean width is not above 0, or whose values of step 2
// do not vary, has no rho and is in no master.
// Each series is prepared and met with its master on `each`.
Intercorrelation dplr_intercorrelation(std::span<const ReadValues> series, const EachIndex& each = each_in_turn);

}  // namespace dating

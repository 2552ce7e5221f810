/*
 * Hands the pairs to the rank correlation or sums them for Pearson's r, where values beyond the
 * shorter length are ignored.
 */
#include "dating/correlation_choice.h"

#include <algorithm>
#include <cstddef>

#include "dating/correlation.h"
#include "dating/rank_correlation.h"

namespace dating {

std::optional<double> correlation_of(std::span<const double> x, std::span<const double> y, Correlation how) {
  if (how == Correlation::spearman) return spearman_rho(x, y);
  PairSums sums;
  for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) sums.add(x[i], y[i]);
  return pearson_r(sums);
}

}  // namespace dating

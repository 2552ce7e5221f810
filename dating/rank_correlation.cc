/*
 * Computes Spearman's rho in two steps: average_ranks ranks each side by sorting indices, and
 * rho_of_ranks takes Pearson's r of the ranks. Callers that already hold ranks can enter at the
 * second step.
 */
#include "dating/rank_correlation.h"

#include <algorithm>
#include <numeric>

#include "dating/correlation.h"

namespace dating {

std::vector<double> average_ranks(std::span<const double> values) {
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The sort may leave ties in any order, since rank_in_order gives them one shared rank.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  rank_in_order(
      order.size(), [&](size_t k) { return values[order[k]]; }, [&](size_t k) { return order[k]; }, ranks);
  return ranks;
}

std::optional<double> spearman_rho(std::span<const double> x, std::span<const double> y) {
  // Cut to the common length before ranking, or unpaired values would shift the ranks of the
  // paired ones.
  const size_t n = std::min(x.size(), y.size());
  return rho_of_ranks(average_ranks(x.first(n)), average_ranks(y.first(n)));
}

std::optional<double> rho_of_ranks(std::span<const double> x_ranks, std::span<const double> y_ranks) {
  const size_t n = std::min(x_ranks.size(), y_ranks.size());
  // Ranks about their mean, (n + 1) / 2: the sums are then of halves and
  // quarters, exact, whatever their order.
  const double middle = (static_cast<double>(n) + 1.0) / 2.0;
  PairSums sums;
  for (size_t i = 0; i < n; ++i) sums.add(x_ranks[i] - middle, y_ranks[i] - middle);
  return pearson_r(sums);
}

}  // namespace dating

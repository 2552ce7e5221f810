#include "dating/rank_correlation.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "dating/correlation.h"

namespace dating {

std::vector<double> average_ranks(std::span<const double> values) {
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (size_t from = 0; from < order.size();) {
    size_t to = from + 1;
    while (to < order.size() && values[order[to]] == values[order[from]]) ++to;
    // Ranks from + 1 .. to, shared.
    const double shared = (static_cast<double>(from + 1) + static_cast<double>(to)) / 2.0;
    for (size_t k = from; k < to; ++k) ranks[order[k]] = shared;
    from = to;
  }
  return ranks;
}

std::optional<double> spearman_rho(std::span<const double> x, std::span<const double> y) {
  const size_t n = std::min(x.size(), y.size());
  const std::vector<double> rx = average_ranks(x.first(n));
  const std::vector<double> ry = average_ranks(y.first(n));
  // Ranks about their mean, (n + 1) / 2, so that the sums lose nothing by difference.
  const double middle = (static_cast<double>(n) + 1.0) / 2.0;
  PairSums sums;
  sums.n = static_cast<int64_t>(n);
  for (size_t i = 0; i < n; ++i) {
    const double a = rx[i] - middle;
    const double b = ry[i] - middle;
    sums.x += a;
    sums.y += b;
    sums.xx += a * a;
    sums.yy += b * b;
    sums.xy += a * b;
  }
  return pearson_r(sums);
}

}  // namespace dating

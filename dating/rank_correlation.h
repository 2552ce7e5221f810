#pragma once
// Spearman's rho: Pearson's r of the ranks of the values, each side ranked
// among its own values, tied values sharing the mean of the ranks they span
// (average ranks: 1, 2.5, 2.5, 4 for 1, 3, 3, 8). It asks only that the two
// sides rise and fall together, not that they do so in proportion, so one
// wide ring weighs no more than one a little above the rest.

#include <optional>
#include <span>
#include <vector>

namespace dating {

// The average rank of each value among `values`, 1 the lowest.
std::vector<double> average_ranks(std::span<const double> values);

// rho over the pairs (x[i], y[i]) of the shorter length, or nothing when
// there are fewer than 3 of them or either side is all one value.
std::optional<double> spearman_rho(std::span<const double> x, std::span<const double> y);

}  // namespace dating

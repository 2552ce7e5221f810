#pragma once
// Spearman's rho: Pearson's r of the ranks of the values, each side ranked
// among its own values, tied values sharing the mean of the ranks they span
// (average ranks: 1, 2.5, 2.5, 4 for 1, 3, 3, 8). It asks only that the two
// sides rise and fall together, not that they do so in proportion, so one
// wide ring weighs no more than one a little above the rest.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace dating {

// Average ranks of some of a set of values, walking the whole set in rising
// order: value(k) for k = 0 .. count - 1 rises (ties side by side), and the
// values that take part have a place slot(k) below ranks.size(); each of
// those gets, at ranks[slot(k)], its average rank among them. With the
// order of a whole series known once, the ranks of any of its stretches cost
// one walk, not a sort.
template <class Value, class Slot>
void rank_in_order(size_t count, Value value, Slot slot, std::span<double> ranks) {
  double given = 0.0;  // ranks 1 .. given are taken
  for (size_t k = 0; k < count;) {
    const double v = value(k);
    size_t end = k;
    double tied = 0.0;
    for (; end < count && value(end) == v; ++end) tied += slot(end) < ranks.size() ? 1.0 : 0.0;
    const double shared = given + (tied + 1.0) / 2.0;  // the mean of given + 1 .. given + tied
    for (; k < end; ++k) {
      if (const size_t at = slot(k); at < ranks.size()) ranks[at] = shared;
    }
    given += tied;
  }
}

// The average rank of each value among `values`, 1 the lowest.
std::vector<double> average_ranks(std::span<const double> values);

// rho over the pairs (x[i], y[i]) of the shorter length, or nothing when
// there are fewer than 3 of them or either side is all one value.
std::optional<double> spearman_rho(std::span<const double> x, std::span<const double> y);

// rho from the average ranks of both sides (each 1 .. n, n the shorter length).
std::optional<double> rho_of_ranks(std::span<const double> x_ranks, std::span<const double> y_ranks);

}  // namespace dating

#pragma once
// Which correlation dating measures agreement by: Pearson's r (the default,
// as the field's dating programs give it) or Spearman's rho (as the field's
// R packages give the series intercorrelation). Every r of dating follows
// the choice, and so does the t made from it, t = r sqrt(n - 2) / sqrt(1 - r^2):
// for rho that t is the usual approximation of its test, close from some 10
// pairs on, and the critical r of a segment is taken from it alike.

#include <cstdint>
#include <optional>
#include <span>

namespace dating {

enum class Correlation : uint8_t { pearson, spearman };

// The correlation of the pairs (x[i], y[i]) of the shorter length, or nothing
// when there are fewer than 3 of them or either side does not vary.
std::optional<double> correlation_of(std::span<const double> x, std::span<const double> y, Correlation how);

}  // namespace dating

#pragma once
// Which correlation dating measures agreement by: Pearson's r (the default,
// as the field's dating programs give it) or Spearman's rho (as the field's
// R packages give the series intercorrelation). Every r of dating follows
// the choice, and so does the t made from it, t = r sqrt(n - 2) / sqrt(1 - r^2):
// for rho that t is the usual approximation of its test, close from some 10
// pairs on, and the critical r of a segment is taken from it alike.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dating {

enum class Correlation : uint8_t { pearson, spearman };

inline constexpr std::array kEveryCorrelation = {Correlation::pearson, Correlation::spearman};

// Its name as a setting gives it: "pearson", "spearman".
constexpr std::string_view correlation_name(Correlation how) {
  return how == Correlation::spearman ? "spearman" : "pearson";
}

// The correlation of the pairs (x[i], y[i]) of the shorter length, or nothing
// when there are fewer than 3 of them or either side does not vary.
std::optional<double> correlation_of(std::span<const double> x, std::span<const double> y, Correlation how);

}  // namespace dating

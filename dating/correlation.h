#pragma once
// Pearson's r and its Student's t, from the plain sums over the pairs of years
// two series have in common.

#include <cstdint>
#include <optional>

namespace dating {

struct PairSums {
  int64_t n = 0;
  double x = 0.0, y = 0.0;    // sums of the values
  double xx = 0.0, yy = 0.0;  // sums of their squares
  double xy = 0.0;            // sum of their products

  void add(double a, double b) {
    ++n;
    x += a;
    y += b;
    xx += a * a;
    yy += b * b;
    xy += a * b;
  }
};

// r over the pairs, or nothing when there are fewer than 3 of them or either
// side does not vary: its sum of squares about the mean is not above 1e-10 of
// its plain sum of squares, which is all that rounding leaves of a constant.
// The sums should be of values near their mean (as residuals are), since
// they are taken about it by difference.
std::optional<double> pearson_r(const PairSums& sums);

// t = r sqrt(n - 2) / sqrt(1 - r^2), with 1 - r^2 kept at 1e-12 or above so
// that a perfect match still gives a finite t.
double student_t(double r, int64_t n);

// The t of the pairs in `sums` with one of them, `one` (a sum of a single
// pair), counted at `weight` instead of 1; nothing where r has none.
std::optional<double> t_with_one_weighted(const PairSums& sums, const PairSums& one, double weight);

}  // namespace dating

#pragma once
// The biweight mean of a sorted set of values without one of them, for every
// one in turn, at a cost that hardly grows with the number of values: the
// median is found by index, the MAD among three distances kept for each median
// the rest can have, and each step of the iteration from power sums of the
// values about the whole set's biweight mean, corrected only by the few values
// near the edge of the weight window. It follows biweight_mean_of_sorted step for
// step (the same start, scale, weights and end of the steps), so the two agree
// to rounding.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "dating/biweight.h"

namespace dating {

class BiweightWithoutOne {
 public:
  // `ascending` must outlive this; `whole_mean` is its biweight mean.
  BiweightWithoutOne(std::span<const double> ascending, double whole_mean, double c = kBiweightC);

  // The biweight mean of the values but ascending[left_out]; 0 when none is left.
  double without(size_t left_out) const;
  // The one-step biweight mean (one_step_biweight_mean_of_sorted) of the same.
  double one_step_without(size_t left_out) const;

 private:
  using PowerSums = std::array<double, 6>;  // of (x - reference)^0 .. ^5

  // The values but the one left out, by their index in the set without it.
  struct Remaining {
    std::span<const double> v;
    size_t left_out;
    size_t size() const { return v.size() - 1; }
    double operator[](size_t i) const { return v[i < left_out ? i : i + 1]; }
  };

  // The distances from one median of the values but one, over all the
  // values: the (h - 1)-th, h-th and (h + 1)-th smallest, h = (size - 1) / 2.
  // The median of the rest is one of at most three (it depends only on
  // which side of the middle the value left out lies), and the rest's median
  // distance is one of these, by where the distance of the value left out falls.
  struct MiddleDistances {
    double centre = 0.0;
    std::array<double, 3> d{};
  };

  std::vector<double> rest_of(size_t left_out) const;
  void remember_middle_distances(size_t left_out);
  double scale_of_rest(size_t left_out, double centre) const;
  void add(PowerSums& sums, double x, double sign) const;
  PowerSums window_sums(size_t left_out, double low, double high) const;
  double step(size_t left_out, double centre, double per_reach) const;

  std::span<const double> v_;
  double c_;
  double reference_;
  // The core: v_[core_first, core_end), the values within twice the whole
  // set's reach of its mean; every window lies within it but for a few values.
  size_t core_first_ = 0;
  size_t core_end_ = 0;
  PowerSums core_{};
  std::array<MiddleDistances, 3> middles_{};
  size_t middle_count_ = 0;
  bool direct_ = true;  // too few values, or no scale: the plain computation
};

}  // namespace dating

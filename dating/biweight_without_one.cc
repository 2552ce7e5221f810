#include "dating/biweight_without_one.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace dating {
namespace {

// Below this many values the plain computation is as quick.
constexpr size_t kFewValues = 32;

double middle_of(double lower, double upper) { return lower + (upper - lower) / 2.0; }

template <class Values>
double median_of(const Values& v) {
  const size_t half = v.size() / 2;
  return v.size() % 2 == 1 ? v[half] : middle_of(v[half - 1], v[half]);
}

// The distances of sorted values from a centre: those above it and those
// below it are two rising runs.
template <class Values>
class Distances {
 public:
  Distances(const Values& v, double centre) : v_(v), centre_(centre) {
    for (size_t step = v.size(); step > 0; step /= 2) {
      while (split_ + step <= v.size() && v[split_ + step - 1] <= centre) split_ += step;
    }
  }

  // The k-th (from 0) smallest distance: the k-th of both runs, found by
  // halving the number taken from the upper one.
  double kth(size_t k) const {
    const size_t above = v_.size() - split_;
    const size_t below = split_;
    const size_t taken = k + 1;
    size_t lo = taken > below ? taken - below : 0;
    size_t hi = std::min(taken, above);
    while (true) {
      const size_t i = lo + (hi - lo) / 2;  // taken from above
      const size_t j = taken - i;           // taken from below
      if (i < hi && j > 0 && down(j - 1) > up(i)) {
        lo = i + 1;
      } else if (i > lo && j < below && up(i - 1) > down(j)) {
        hi = i - 1;
      } else {
        const double lowest = -std::numeric_limits<double>::infinity();
        return std::max(i > 0 ? up(i - 1) : lowest, j > 0 ? down(j - 1) : lowest);
      }
    }
  }

 private:
  double up(size_t i) const { return v_[split_ + i] - centre_; }
  double down(size_t j) const { return centre_ - v_[split_ - 1 - j]; }

  const Values& v_;
  double centre_;
  size_t split_ = 0;  // the first value above the centre
};

// The median of |x - centre|, as biweight_mean_of_sorted takes it.
template <class Values>
double median_distance_of(const Values& v, double centre) {
  const Distances<Values> distances(v, centre);
  const size_t half = v.size() / 2;
  const double d = distances.kth(half);
  return v.size() % 2 == 1 ? d : middle_of(distances.kth(half - 1), d);
}

}  // namespace

BiweightWithoutOne::BiweightWithoutOne(std::span<const double> ascending, double whole_mean, double c)
    : v_(ascending), c_(c), reference_(whole_mean) {
  if (v_.size() <= kFewValues) return;
  const double scale = median_distance_of(v_, median_of(v_));
  if (!(scale > 0.0)) return;
  const double reach = 2.0 * c_ * scale;
  core_first_ = static_cast<size_t>(std::lower_bound(v_.begin(), v_.end(), reference_ - reach) - v_.begin());
  core_end_ = static_cast<size_t>(std::upper_bound(v_.begin(), v_.end(), reference_ + reach) - v_.begin());
  for (size_t i = core_first_; i < core_end_; ++i) add(core_, v_[i], 1.0);
  for (size_t left_out : {size_t{0}, v_.size() / 2 - (v_.size() % 2 == 0 ? 1 : 0), v_.size() - 1}) {
    remember_middle_distances(left_out);
  }
  direct_ = false;
}

void BiweightWithoutOne::remember_middle_distances(size_t left_out) {
  const double centre = median_of(Remaining{v_, left_out});
  for (size_t m = 0; m < middle_count_; ++m) {
    if (middles_[m].centre == centre) return;
  }
  const Distances<std::span<const double>> distances(v_, centre);
  const size_t h = (v_.size() - 1) / 2;
  middles_[middle_count_++] = {centre, {distances.kth(h - 1), distances.kth(h), distances.kth(h + 1)}};
}

// The median distance of the values but v_[left_out] from `centre`, their median.
double BiweightWithoutOne::scale_of_rest(size_t left_out, double centre) const {
  const Remaining rest{v_, left_out};
  const MiddleDistances* middle = nullptr;
  for (size_t m = 0; m < middle_count_; ++m) {
    if (middles_[m].centre == centre) middle = &middles_[m];
  }
  if (middle == nullptr) return median_distance_of(rest, centre);
  const double x = v_[left_out];
  const double own = x > centre ? x - centre : centre - x;
  // The k-th distance of the rest, k = h - 1 + i: the k-th of all, or the
  // next when the one left out lay at or below it.
  const auto kth = [&](size_t i) { return own > middle->d[i] ? middle->d[i] : middle->d[i + 1]; };
  return rest.size() % 2 == 1 ? kth(1) : middle_of(kth(0), kth(1));
}

void BiweightWithoutOne::add(PowerSums& sums, double x, double sign) const {
  const double y = x - reference_;
  double power = sign;
  for (double& sum : sums) {
    sum += power;
    power *= y;
  }
}

// The power sums of the values but v_[left_out] strictly between low and high.
BiweightWithoutOne::PowerSums BiweightWithoutOne::window_sums(size_t left_out, double low, double high) const {
  PowerSums sums = core_;
  const auto inside = [&](double x) { return x > low && x < high; };
  if (left_out >= core_first_ && left_out < core_end_) add(sums, v_[left_out], -1.0);
  size_t first = core_first_;
  for (; first < core_end_ && v_[first] <= low; ++first) {
    if (first != left_out) add(sums, v_[first], -1.0);
  }
  for (size_t end = core_end_; end > first && v_[end - 1] >= high; --end) {
    if (end - 1 != left_out) add(sums, v_[end - 1], -1.0);
  }
  for (size_t i = core_first_; i > 0 && v_[i - 1] > low; --i) {
    if (i - 1 != left_out && inside(v_[i - 1])) add(sums, v_[i - 1], 1.0);
  }
  for (size_t i = core_end_; i < v_.size() && v_[i] < high; ++i) {
    if (i != left_out && inside(v_[i])) add(sums, v_[i], 1.0);
  }
  return sums;
}

// One step of the iteration from `centre`: the weighted mean, or NaN when no
// value has weight.
double BiweightWithoutOne::step(size_t left_out, double centre, double per_reach) const {
  const double reach = 1.0 / per_reach;
  const PowerSums about_reference = window_sums(left_out, centre - reach, centre + reach);
  // The sums of (x - centre)^k from those of (x - reference)^k, by the binomial theorem.
  const double d = centre - reference_;
  PowerSums about_centre{};
  for (size_t k = 0; k < about_centre.size(); ++k) {
    double term = 0.0;
    double binomial = 1.0;
    double power = 1.0;  // (-d)^(k - j), j from k down
    for (size_t j = k + 1; j-- > 0;) {
      term += binomial * about_reference[j] * power;
      binomial = binomial * static_cast<double>(j) / static_cast<double>(k - j + 1);
      power *= -d;
    }
    about_centre[k] = term;
  }
  const double a = per_reach * per_reach;
  const double weights = about_centre[0] - 2.0 * a * about_centre[2] + a * a * about_centre[4];
  if (!(weights > 0.0)) return std::numeric_limits<double>::quiet_NaN();
  const double pull = about_centre[1] - 2.0 * a * about_centre[3] + a * a * about_centre[5];
  return centre + pull / weights;
}

std::vector<double> BiweightWithoutOne::rest_of(size_t left_out) const {
  const Remaining rest{v_, left_out};
  std::vector<double> values;
  values.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) values.push_back(rest[i]);
  return values;
}

double BiweightWithoutOne::without(size_t left_out) const {
  if (left_out >= v_.size()) return biweight_mean_of_sorted(v_, c_);
  if (v_.size() == 1) return 0.0;
  if (direct_) return biweight_mean_of_sorted(rest_of(left_out), c_);
  const Remaining rest{v_, left_out};
  double centre = median_of(rest);
  const double scale = scale_of_rest(left_out, centre);
  if (!(scale > 0.0)) return centre;
  const double per_reach = 1.0 / (c_ * scale);
  for (int n = 0; n < kBiweightMaxSteps; ++n) {
    const double next = step(left_out, centre, per_reach);
    if (std::isnan(next)) break;
    const bool settled = std::fabs(next - centre) <= kBiweightSettled * scale;
    centre = next;
    if (settled) break;
  }
  return centre;
}

// The same start and scale, the scale kept from 0, and one step.
double BiweightWithoutOne::one_step_without(size_t left_out) const {
  if (left_out >= v_.size()) return one_step_biweight_mean_of_sorted(v_, c_);
  if (v_.size() == 1) return 0.0;
  if (direct_) return one_step_biweight_mean_of_sorted(rest_of(left_out), c_);
  const double centre = median_of(Remaining{v_, left_out});
  const double per_reach = 1.0 / (c_ * scale_of_rest(left_out, centre) + kOneStepScaleFloor);
  const double next = step(left_out, centre, per_reach);
  return std::isnan(next) ? centre : next;
}

}  // namespace dating

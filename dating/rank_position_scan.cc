#include "dating/rank_position_scan.h"

#include <algorithm>

#include "dating/rank_correlation.h"

namespace dating {
namespace {

struct Valued {
  double value = 0.0;
  size_t index = 0;
};

bool lower(const Valued& a, const Valued& b) { return a.value < b.value; }

// The master's present years in [lo, hi), in rising order of value, as lo and hi rise.
class SlidingWindow {
 public:
  explicit SlidingWindow(const Master& master) : master_(master) {}

  // lo and hi no lower than before.
  void slide_to(size_t lo, size_t hi) {
    for (; lo_ < lo; ++lo_) take_out(lo_);
    hi_ = std::max(hi_, lo_);
    for (; hi_ < hi; ++hi_) put_in(hi_);
  }

  const std::vector<Valued>& in_order() const { return in_order_; }

 private:
  void put_in(size_t m) {
    if (!master_.present[m]) return;
    const Valued v{master_.values[m], m};
    in_order_.insert(std::upper_bound(in_order_.begin(), in_order_.end(), v, lower), v);
  }

  void take_out(size_t m) {
    if (!master_.present[m] || m >= hi_) return;
    auto at = std::lower_bound(in_order_.begin(), in_order_.end(), Valued{master_.values[m], m}, lower);
    while (at != in_order_.end() && at->index != m) ++at;
    if (at != in_order_.end()) in_order_.erase(at);
  }

  const Master& master_;
  size_t lo_ = 0, hi_ = 0;
  std::vector<Valued> in_order_;
};

// rho at one position after another: the series' values in order, taken
// once, the master's as they slide.
class RankScan {
 public:
  RankScan(std::span<const double> values, const Master& master) : master_(master), window_(master) {
    for (size_t i = 0; i < values.size(); ++i) series_.push_back({values[i], i});
    std::sort(series_.begin(), series_.end(), lower);
    before_.assign(master.present.size() + 1, 0);
    for (size_t m = 0; m < master.present.size(); ++m) before_[m + 1] = before_[m] + (master.present[m] ? 1 : 0);
  }

  // The series' first value at master index `start`.
  RankedPosition at(int64_t start, int64_t least) {
    const auto master_years = static_cast<int64_t>(master_.values.size());
    const auto lo = static_cast<size_t>(std::clamp<int64_t>(start, 0, master_years));
    const auto hi = static_cast<size_t>(
        std::clamp<int64_t>(start + static_cast<int64_t>(series_.size()), static_cast<int64_t>(lo), master_years));
    window_.slide_to(lo, hi);
    const size_t pairs = before_[hi] - before_[lo];
    RankedPosition out{static_cast<int32_t>(pairs), std::nullopt};
    if (static_cast<int64_t>(pairs) < least) return out;
    // Pair p is the p-th present master year of the window, with the series value that meets it.
    const auto pair_of = [&](int64_t m) {
      const bool paired = m >= static_cast<int64_t>(lo) && m < static_cast<int64_t>(hi) &&
                          master_.present[static_cast<size_t>(m)];
      return paired ? before_[static_cast<size_t>(m)] - before_[lo] : pairs;
    };
    x_ranks_.assign(pairs, 0.0);
    y_ranks_.assign(pairs, 0.0);
    rank_in_order(
        series_.size(), [&](size_t k) { return series_[k].value; },
        [&](size_t k) { return pair_of(start + static_cast<int64_t>(series_[k].index)); }, x_ranks_);
    const std::vector<Valued>& ordered = window_.in_order();
    rank_in_order(
        ordered.size(), [&](size_t k) { return ordered[k].value; },
        [&](size_t k) { return pair_of(static_cast<int64_t>(ordered[k].index)); }, y_ranks_);
    out.rho = rho_of_ranks(x_ranks_, y_ranks_);
    return out;
  }

 private:
  const Master& master_;
  std::vector<Valued> series_;  // in rising order of value
  std::vector<size_t> before_;  // before_[m]: the present years below master index m
  SlidingWindow window_;
  std::vector<double> x_ranks_, y_ranks_;
};

}  // namespace

std::vector<RankedPosition> rank_positions(std::span<const double> values, const Master& master, int64_t shift,
                                           size_t positions, int64_t least) {
  std::vector<RankedPosition> out;
  if (master.present.size() != master.values.size()) return out;
  RankScan scan(values, master);
  for (size_t j = 0; j < positions; ++j) out.push_back(scan.at(shift + static_cast<int64_t>(j), least));
  return out;
}

}  // namespace dating

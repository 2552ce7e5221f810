#include "dating/mend_screen.h"

#include <algorithm>
#include <optional>

#include "dating/correlation.h"

namespace dating {
namespace {

PairSums operator+(PairSums a, const PairSums& b) {
  a.n += b.n;
  a.x += b.x;
  a.y += b.y;
  a.xx += b.xx;
  a.yy += b.yy;
  a.xy += b.xy;
  return a;
}

PairSums operator-(PairSums a, const PairSums& b) {
  return a + PairSums{-b.n, -b.x, -b.y, -b.xx, -b.yy, -b.xy};
}

// The series' residuals ring by ring (0 for the first rings, which have none)
// and the master's value at each ring's year moved by a lag.
class RingPairs {
 public:
  RingPairs(const PreparedSeries& series, int32_t shift, const Master& master)
      : series_(series), master_(master), first_(int64_t{series.first_year} + shift - master.first_year) {}

  double residual(size_t ring) const {
    const auto order = static_cast<size_t>(series_.order);
    return ring >= order && ring - order < series_.residuals.size() ? series_.residuals[ring - order] : 0.0;
  }

  // The pair of `x` with the master in the year of `ring` moved by `lag`.
  PairSums pair(double x, size_t ring, int64_t lag) const {
    const int64_t m = first_ + static_cast<int64_t>(ring) + lag;
    if (m < 0 || m >= static_cast<int64_t>(master_.values.size()) || !master_.present[static_cast<size_t>(m)]) {
      return {};
    }
    const double y = master_.values[static_cast<size_t>(m)];
    return {1, x, y, x * x, y * y, x * y};
  }

  // running[r] sums the pairs of the residuals of rings before r at `lag`.
  std::vector<PairSums> running(int64_t lag) const {
    const size_t rings = static_cast<size_t>(series_.count);
    std::vector<PairSums> sums(rings + 1);
    const auto order = static_cast<size_t>(series_.order);
    for (size_t r = 0; r < rings; ++r) sums[r + 1] = r < order ? sums[r] : sums[r] + pair(residual(r), r, lag);
    return sums;
  }

 private:
  const PreparedSeries& series_;
  const Master& master_;
  int64_t first_;  // the master index of ring 0's year
};

std::optional<double> t_of(const PairSums& sums, int32_t min_overlap) {
  if (sums.n < std::max<int64_t>(min_overlap, 3)) return std::nullopt;
  const std::optional<double> r = pearson_r(sums);
  return r ? std::optional<double>(student_t(*r, sums.n)) : std::nullopt;
}

}  // namespace

std::vector<MendTrial> screen_mends(const PreparedSeries& series, std::span<const int32_t> shifts,
                                    const Master& master, int32_t min_overlap,
                                    const std::function<bool(MendKind, size_t)>& allowed) {
  std::vector<MendTrial> trials;
  if (series.flat || master.present.size() != master.values.size()) return trials;
  const auto rings = static_cast<size_t>(series.count);
  for (const int32_t shift : shifts) {
    const RingPairs pairs(series, shift, master);
    const std::vector<PairSums> earlier = pairs.running(-1), same = pairs.running(0), later = pairs.running(1);
    for (size_t at = 0; at < rings; ++at) {
      // After the ring `at` the rings keep their years.
      const PairSums outer = same[rings] - same[at + 1];
      if (allowed(MendKind::insert, at)) {
        const auto t = t_of(earlier[at + 1] + outer + pairs.pair(0.0, at, 0), min_overlap);
        if (t) trials.push_back({MendKind::insert, at, shift, *t});
      }
      if (at >= 1 && allowed(MendKind::merge, at)) {
        const auto t = t_of(later[at - 1] + outer + pairs.pair(0.0, at, 0), min_overlap);
        if (t) trials.push_back({MendKind::merge, at, shift, *t});
      }
    }
  }
  return trials;
}

}  // namespace dating

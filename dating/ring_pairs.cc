/*
 * Pairs each residual with the master's value a lag away and adds the pairs up ring by ring, so
 * that the sums over a stretch of rings are the difference of two running sums.
 */
#include "dating/ring_pairs.h"

namespace dating {

PairSums operator+(PairSums a, const PairSums& b) {
  a.n += b.n;
  a.x += b.x;
  a.y += b.y;
  a.xx += b.xx;
  a.yy += b.yy;
  a.xy += b.xy;
  return a;
}

PairSums operator-(PairSums a, const PairSums& b) { return a + PairSums{-b.n, -b.x, -b.y, -b.xx, -b.yy, -b.xy}; }

RingPairs::RingPairs(std::span<const double> residuals, int32_t order, int32_t first_year, int32_t shift,
                     const Master& master)
    : residuals_(residuals),
      order_(static_cast<size_t>(order)),
      master_(master),
      first_(int64_t{first_year} + shift - master.first_year) {}

PairSums RingPairs::pair(double x, size_t ring, int64_t lag) const {
  const int64_t m = first_ + static_cast<int64_t>(ring) + lag;
  // A year outside the master or in a gap gives an empty pair, which adds nothing to a sum.
  if (m < 0 || m >= static_cast<int64_t>(master_.values.size()) || !master_.present[static_cast<size_t>(m)]) return {};
  const double y = master_.values[static_cast<size_t>(m)];
  return {1, x, y, x * x, y * y, x * y};
}

std::vector<PairSums> RingPairs::running(int64_t lag) const {
  const size_t rings = residuals_.size() + order_;
  std::vector<PairSums> sums(rings + 1);
  // The first order rings have no residual and carry the sum on: with order 2 and three residuals,
  // sums[0] to sums[2] are empty and sums[5] holds all three.
  for (size_t r = 0; r < rings; ++r)
    sums[r + 1] = r < order_ ? sums[r] : sums[r] + pair(residuals_[r - order_], r, lag);
  return sums;
}

}  // namespace dating

/*
 * Turns running sums of the index and its products, taken once, into the pair sums of the
 * residuals under whatever model is asked for. The constructor fills the sums; a query takes
 * differences of them and weighs these by the model's coefficients. For a mended series one object
 * serves the rings before the mend and another those after it, and only the residuals next to the
 * mend are worked out singly.
 */
#include "dating/residual_sums.h"

#include "dating/ring_pairs.h"

namespace dating {
namespace {

constexpr size_t kLags = kMaxOrder + 1;

// The place of the pair (i, j), i <= j, among the products of two lags.
constexpr size_t square_of(size_t i, size_t j) { return i <= j ? j * (j + 1) / 2 + i : square_of(j, i); }

// a_0 .. a_order and c of the model's residual.
struct Weights {
  std::array<double, kLags> a{};
  double c = 0.0;
  size_t order = 0;
};

Weights weights_of(const ArModel& model) {
  Weights w;
  w.order = static_cast<size_t>(model.order);
  w.a[0] = 1.0;
  double phis = 0.0;
  for (size_t j = 1; j <= w.order; ++j) {
    w.a[j] = -model.phi[j - 1];
    phis += model.phi[j - 1];
  }
  // With order 1, phi 0.5 and mean 1 the weights are 1 and -0.5 and c is -0.5: x_t - 0.5 x_(t-1) -
  // 0.5 equals (x_t - 1) - 0.5 (x_(t-1) - 1).
  w.c = -model.mean * (1.0 - phis);
  return w;
}

}  // namespace

ResidualSums::ResidualSums(std::span<const double> index, int32_t first_year, int32_t shift, int64_t lag,
                           const Master& master)
    : master_ref_(master), first_(int64_t{first_year} + shift + lag - master.first_year) {
  const size_t n = index.size();
  count_.assign(n + 1, 0.0);
  master_.assign(n + 1, 0.0);
  master_squares_.assign(n + 1, 0.0);
  for (auto& v : index_) v.assign(n + 1, 0.0);
  for (auto& v : cross_) v.assign(n + 1, 0.0);
  for (auto& v : squares_) v.assign(n + 1, 0.0);
  for (size_t r = 0; r < n; ++r) {
    // Only the master's side is used here. A year it lacks gives n = 0, which also keeps x at zero
    // below, so all the sums leave out the same years.
    const PairSums p = pair(0.0, r);
    count_[r + 1] = count_[r] + static_cast<double>(p.n);
    master_[r + 1] = master_[r] + p.y;
    master_squares_[r + 1] = master_squares_[r] + p.yy;
    // index[r - j] where the master has the year, 0 elsewhere and before the first ring.
    std::array<double, kLags> x{};
    for (size_t j = 0; j < kLags && j <= r && p.n; ++j) x[j] = index[r - j];
    for (size_t i = 0; i < kLags; ++i) {
      index_[i][r + 1] = index_[i][r] + x[i];
      cross_[i][r + 1] = cross_[i][r] + x[i] * p.y;
      for (size_t j = i; j < kLags; ++j) {
        std::vector<double>& sq = squares_[square_of(i, j)];
        sq[r + 1] = sq[r] + x[i] * x[j];
      }
    }
  }
}

PairSums ResidualSums::pair(double e, size_t ring) const {
  const int64_t m = first_ + static_cast<int64_t>(ring);
  const Master& master = master_ref_;
  if (m < 0 || m >= static_cast<int64_t>(master.values.size()) || !master.present[static_cast<size_t>(m)]) return {};
  const double y = master.values[static_cast<size_t>(m)];
  return {1, e, y, e * e, y * y, e * y};
}

PairSums ResidualSums::pairs(size_t from, size_t to, const ArModel& model) const {
  if (from >= to) return {};
  const Weights w = weights_of(model);
  const auto d = [&](const std::vector<double>& v) { return v[to] - v[from]; };
  const double n = d(count_);
  PairSums s;
  s.n = static_cast<int64_t>(n + 0.5);
  s.y = d(master_);
  s.yy = d(master_squares_);
  double linear = 0.0;  // sum_j a_j (sum of index[r - j])
  for (size_t j = 0; j <= w.order; ++j) {
    linear += w.a[j] * d(index_[j]);
    s.xy += w.a[j] * d(cross_[j]);
    // Both i and j run over all the lags, so a product of two different lags counts twice, as in
    // the square of a sum.
    for (size_t i = 0; i <= w.order; ++i) s.xx += w.a[i] * w.a[j] * d(squares_[square_of(i, j)]);
  }
  s.x = linear + w.c * n;
  s.xy += w.c * s.y;
  // The constant adds 2 c times the linear part and c squared for each pair, so linear must not
  // hold c itself.
  s.xx += 2.0 * w.c * linear + w.c * w.c * n;
  return s;
}

PairSums mended_pairs(const MendedIndex& mended, const ArModel& model, const ResidualSums& before,
                      const ResidualSums& same, PairSums& made_pair) {
  const auto order = static_cast<size_t>(model.order);
  const size_t made = mended.made(), size = mended.size();
  // Before the ring made the places are those of the series as it stands.
  PairSums sums = before.pairs(order, made, model);
  // The residuals from the ring made to order places on lean on it: with made 10 and order 2,
  // places 10 to 12. Places below order have no residual, so made_pair stays as given when made is
  // below order.
  size_t q = std::max(made, order);
  for (; q <= made + order && q < size; ++q) {
    double e = mended[q] - model.mean;
    for (size_t j = 1; j <= order; ++j) e -= model.phi[j - 1] * (mended[q - j] - model.mean);
    const PairSums p = same.pair(e, mended.ring_of(q));
    sums = sums + p;
    if (q == made) made_pair = p;
  }
  if (q < size) sums = sums + same.pairs(mended.ring_of(q), mended.ring_of(size - 1) + 1, model);
  return sums;
}

}  // namespace dating

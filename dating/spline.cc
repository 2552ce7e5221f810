#include "dating/spline.h"

// For knots one year apart the natural cubic spline is held by its values g
// and its second derivatives gamma at the inner knots, with Q' g = R gamma,
// where Q' takes second differences (rows 1 -2 1) and R is tridiagonal (2/3 on
// the diagonal, 1/6 beside it). The smoothing spline then solves
//   (R + alpha Q'Q) gamma = Q' y,   g = y - alpha Q gamma,
// and R + alpha Q'Q is a symmetric positive definite band of half-width 2
// (2/3 + 6 alpha, 1/6 - 4 alpha, alpha), solved here by its L D L' factors.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <numbers>

namespace dating {
namespace {

// The band's L D L' factors: d[i], and the two sub-diagonals of the unit lower
// triangle, near[i] = L(i, i-1) and far[i] = L(i, i-2) (zero where they fall
// outside the matrix).
struct BandFactors {
  std::vector<double> d, near, far;
};

BandFactors factor_band(size_t m, double diagonal, double beside, double apart) {
  BandFactors f{std::vector<double>(m), std::vector<double>(m + 1, 0.0), std::vector<double>(m + 2, 0.0)};
  for (size_t i = 0; i < m; ++i) {
    const double d1 = i >= 1 ? f.d[i - 1] : 0.0;
    const double d2 = i >= 2 ? f.d[i - 2] : 0.0;
    f.d[i] = diagonal - f.near[i] * f.near[i] * d1 - f.far[i] * f.far[i] * d2;
    f.near[i + 1] = (beside - f.far[i + 1] * f.near[i] * d1) / f.d[i];
    f.far[i + 2] = apart / f.d[i];
  }
  return f;
}

// Solves L D L' x = b in place.
void solve_band(const BandFactors& f, std::vector<double>& b) {
  const size_t m = b.size();
  for (size_t i = 0; i < m; ++i) {
    if (i >= 1) b[i] -= f.near[i] * b[i - 1];
    if (i >= 2) b[i] -= f.far[i] * b[i - 2];
  }
  for (size_t i = 0; i < m; ++i) b[i] /= f.d[i];
  for (size_t i = m; i-- > 0;) {
    if (i + 1 < m) b[i] -= f.near[i + 1] * b[i + 1];
    if (i + 2 < m) b[i] -= f.far[i + 2] * b[i + 2];
  }
}

// The entries of the band's inverse Z within two of the diagonal, from its
// factors (Z = D^-1 L^-1 + (I - L') Z, taken from the last row up):
// z[0][i] = Z(i, i), z[1][i] = Z(i, i + 1), z[2][i] = Z(i, i + 2).
std::array<std::vector<double>, 3> inverse_band(const BandFactors& f, size_t m) {
  std::array<std::vector<double>, 3> z{std::vector<double>(m + 2, 0.0), std::vector<double>(m + 2, 0.0),
                                       std::vector<double>(m + 2, 0.0)};
  for (size_t i = m; i-- > 0;) {
    const double near = i + 1 < m ? f.near[i + 1] : 0.0;
    const double far = i + 2 < m ? f.far[i + 2] : 0.0;
    z[2][i] = -near * z[1][i + 1] - far * z[0][i + 2];
    z[1][i] = -near * z[0][i + 1] - far * z[1][i + 1];
    z[0][i] = 1.0 / f.d[i] - near * z[1][i] - far * z[2][i];
  }
  return z;
}

// The weight of each of n values on its own curve: the diagonal of
// I - alpha Q Z Q', row k of Q holding 1, -2, 1 at inner knots k - 2, k - 1, k.
std::vector<double> own_weights_of(const BandFactors& f, size_t n, double alpha) {
  const size_t m = n - 2;
  const std::array<std::vector<double>, 3> z = inverse_band(f, m);
  std::vector<double> own(n, 1.0);
  for (size_t k = 0; k < n; ++k) {
    double sum = 0.0;
    for (size_t a = k >= 2 ? k - 2 : 0; a <= k && a < m; ++a) {
      for (size_t b = a; b <= k && b < m; ++b) {
        const double qa = a == k - 1 ? -2.0 : 1.0;
        const double qb = b == k - 1 ? -2.0 : 1.0;
        sum += (a == b ? 1.0 : 2.0) * qa * qb * z[b - a][a];
      }
    }
    own[k] = 1.0 - alpha * sum;
  }
  return own;
}

// The band's factors for m inner knots, and the values' weights on their own
// curves once asked for. Factoring costs a division a year in one chain of
// dependence, more than the solve; the search for a mend smooths hundreds of
// series of one length, so the last few made of each length are kept. Series
// dated on many threads at once are of many lengths: the store is in shards
// by length, each behind a lock of its own, so that threads seldom wait for
// one another. Once made, an entry never changes, and each holder keeps its
// own share of it.
struct Kept {
  size_t m = 0;
  double alpha = 0.0;
  BandFactors factors;
  std::vector<double> own;
};

struct KeptShard {
  static constexpr size_t kKept = 4;
  std::mutex lock;
  std::array<std::shared_ptr<const Kept>, kKept> kept;
  size_t next = 0;
};

std::shared_ptr<const Kept> kept_for(size_t m, double alpha, bool with_own_weights) {
  constexpr size_t kShards = 16;
  static std::array<KeptShard, kShards> shards;
  KeptShard& shard = shards[m % kShards];
  const auto same = [&](const std::shared_ptr<const Kept>& k) { return k && k->m == m && k->alpha == alpha; };
  {
    const std::lock_guard<std::mutex> hold(shard.lock);
    for (const auto& k : shard.kept)
      if (same(k) && (!with_own_weights || !k->own.empty())) return k;
  }
  auto made = std::make_shared<Kept>();
  made->m = m;
  made->alpha = alpha;
  made->factors = factor_band(m, 2.0 / 3.0 + 6.0 * alpha, 1.0 / 6.0 - 4.0 * alpha, alpha);
  if (with_own_weights) made->own = own_weights_of(made->factors, m + 2, alpha);
  const std::lock_guard<std::mutex> hold(shard.lock);
  const auto old = std::find_if(shard.kept.begin(), shard.kept.end(), same);
  if (old != shard.kept.end()) {
    *old = made;
  } else {
    shard.kept[shard.next] = made;
    shard.next = (shard.next + 1) % KeptShard::kKept;
  }
  return made;
}

}  // namespace

double smoothing_parameter(double wavelength) {
  const double w = 2.0 * std::numbers::pi / std::max(wavelength, 2.0);
  const double c = std::cos(w);
  return (2.0 + c) / (12.0 * (1.0 - c) * (1.0 - c));
}

std::vector<double> smoothing_spline(std::span<const double> values, double wavelength) {
  const size_t n = values.size();
  std::vector<double> curve(values.begin(), values.end());
  if (n < 3) return curve;
  const double alpha = smoothing_parameter(wavelength);
  const size_t m = n - 2;
  std::vector<double> gamma(m);
  for (size_t j = 0; j < m; ++j) gamma[j] = values[j] - 2.0 * values[j + 1] + values[j + 2];
  solve_band(kept_for(m, alpha, false)->factors, gamma);
  // (Q gamma)_k = gamma_k - 2 gamma_(k-1) + gamma_(k-2), gamma zero outside 0..m-1.
  for (size_t k = 0; k < n; ++k) {
    double q = k < m ? gamma[k] : 0.0;
    if (k >= 1 && k - 1 < m) q -= 2.0 * gamma[k - 1];
    if (k >= 2) q += gamma[k - 2];
    curve[k] -= alpha * q;
  }
  return curve;
}

double own_weight(size_t n, size_t at, double wavelength) {
  if (n < 3 || at >= n) return 1.0;
  const double alpha = smoothing_parameter(wavelength);
  return kept_for(n - 2, alpha, true)->own[at];
}

}  // namespace dating

#pragma once
// Synthetic data for the dating tests, the same on every standard library:
// std::mt19937 is fully specified, and normal values come from a Box-Muller
// transform written here rather than std::normal_distribution.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>
#include <span>
#include <vector>

namespace dating_testing {

class NormalSource {
 public:
  explicit NormalSource(uint32_t seed) : engine_(seed) {}

  double next() {
    // u1 in (0, 1], so that its logarithm is finite.
    const double u1 = (static_cast<double>(engine_()) + 1.0) / 4294967296.0;
    const double u2 = static_cast<double>(engine_()) / 4294967296.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
  }

 private:
  std::mt19937 engine_;
};

inline std::vector<double> normals(uint32_t seed, size_t count) {
  NormalSource source(seed);
  std::vector<double> v(count);
  for (double& x : v) x = source.next();
  return v;
}

// An autoregressive series x_t = phi1 x_(t-1) + phi2 x_(t-2) + e_t, after a
// run-in that lets it forget its zero start.
inline std::vector<double> autoregressive(uint32_t seed, size_t count, double phi1, double phi2) {
  const std::vector<double> e = normals(seed, count + 200);
  std::vector<double> x(e.size(), 0.0);
  for (size_t t = 0; t < e.size(); ++t) {
    x[t] = e[t] + (t >= 1 ? phi1 * x[t - 1] : 0.0) + (t >= 2 ? phi2 * x[t - 2] : 0.0);
  }
  return {x.begin() + 200, x.end()};
}

// Ring widths of a tree that grew through climate[from .. from + count): a
// falling growth curve times the shared climate and the tree's own noise.
inline std::vector<double> ring_widths(std::span<const double> climate, size_t from, size_t count, uint32_t seed,
                                       double noise = 0.25) {
  NormalSource own(seed);
  std::vector<double> widths(count);
  for (size_t i = 0; i < count; ++i) {
    const double trend = 1.5 * std::exp(-static_cast<double>(i) / 60.0) + 0.6;
    widths[i] = trend * std::exp(0.3 * climate[from + i] + noise * own.next());
  }
  return widths;
}

}  // namespace dating_testing

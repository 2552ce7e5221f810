/*
 * Gives the EPS at the mean depth, then marks the years whose own depth is too small and joins
 * them into runs.
 */
#include "dating/expressed_signal.h"

#include <cstddef>
#include <cstdint>

namespace dating {

std::optional<double> expressed_population_signal(double rbar, double n) {
  const double below = 1.0 + (n - 1.0) * rbar;
  if (!(below > 0.0)) return std::nullopt;
  return n * rbar / below;
}

ExpressedSignal expressed_signal(std::optional<double> rbar, const SampleDepth& with_width) {
  ExpressedSignal out;
  const std::vector<int32_t>& n = with_width.series;
  if (n.empty()) return out;
  double sum = 0.0;
  for (int32_t d : n) sum += d;
  out.mean_depth = sum / static_cast<double>(n.size());
  if (!rbar) return out;
  out.eps = expressed_population_signal(*rbar, out.mean_depth);
  std::vector<uint8_t> low(n.size(), 0);
  for (size_t i = 0; i < n.size(); ++i) {
    // With rbar 0.5, 6 series give 3 / 3.5 = 0.857 and pass; 5 give 2.5 / 3 = 0.833 and are
    // marked.
    const std::optional<double> own = expressed_population_signal(*rbar, n[i]);
    low[i] = !own || *own < kEpsFloor ? 1 : 0;
  }
  out.below = runs_of_marked(with_width.first_year, low);
  return out;
}

}  // namespace dating

/*
 * Scores a series at one given shift by walking the years it shares with the master, where the
 * scan handles all positions together. shared_years collects the pairs for both pair_sums_at and
 * score_at, while pair_at looks up a single one by the same year arithmetic.
 */
#include "dating/position_score.h"

#include <algorithm>
#include <vector>

#include "dating/correlation.h"
#include "dating/rank_correlation.h"

namespace dating {
namespace {

// The pairs of the series' residuals and the master's values at the shift:
// as sums for r, and as values for rho, which ranks them.
struct SharedYears {
  PairSums sums;
  // Filled only when keep_values is set; otherwise they stay empty while sums still counts the
  // pairs.
  std::vector<double> x, y;
};

SharedYears shared_years(const PreparedSeries& series, int32_t shift, const Master& master, bool keep_values) {
  SharedYears shared;
  // The master index that residual 0 meets. Residuals from 1903 shifted by 10 against a master
  // from 1900 give 13, so with 50 master years i runs from 0 to 36; an offset of -5 starts i at 5.
  // Without common years `to` is not above `from` and the loop does not run.
  const int64_t offset = int64_t{series.residual_first_year()} + shift - master.first_year;
  const auto master_years = static_cast<int64_t>(master.values.size());
  const int64_t from = std::max<int64_t>(0, -offset);
  const int64_t to = std::min<int64_t>(static_cast<int64_t>(series.residuals.size()), master_years - offset);
  for (int64_t i = from; i < to; ++i) {
    const auto m = static_cast<size_t>(i + offset);
    if (!master.present[m]) continue;
    const double x = series.residuals[static_cast<size_t>(i)];
    const double y = master.values[m];
    shared.sums.add(x, y);
    if (!keep_values) continue;
    shared.x.push_back(x);
    shared.y.push_back(y);
  }
  return shared;
}

}  // namespace

PairSums pair_sums_at(const PreparedSeries& series, int32_t shift, const Master& master) {
  if (series.flat || master.present.size() != master.values.size()) return {};
  return shared_years(series, shift, master, false).sums;
}

PairSums pair_at(const PreparedSeries& series, size_t i, int32_t shift, const Master& master) {
  const int64_t m = int64_t{series.residual_first_year()} + static_cast<int64_t>(i) + shift - master.first_year;
  // The bounds on m and the equal lengths are tested before present[m] is read, so their order
  // matters.
  if (series.flat || i >= series.residuals.size() || m < 0 || m >= static_cast<int64_t>(master.values.size()) ||
      master.present.size() != master.values.size() || !master.present[static_cast<size_t>(m)]) {
    return {};
  }
  PairSums one;
  one.add(series.residuals[i], master.values[static_cast<size_t>(m)]);
  return one;
}

std::optional<PositionScore> score_at(const PreparedSeries& series, int32_t shift, const Master& master,
                                      int32_t min_overlap, Correlation how) {
  if (series.flat || master.present.size() != master.values.size()) return std::nullopt;
  const bool ranked = how == Correlation::spearman;
  const SharedYears shared = shared_years(series, shift, master, ranked);
  const int64_t n = shared.sums.n;
  // n counts only pairs with a present master year, so gaps can bring a long stretch below the
  // floor.
  if (n < std::max<int64_t>(min_overlap, 3)) return std::nullopt;
  const std::optional<double> r = ranked ? spearman_rho(shared.x, shared.y) : pearson_r(shared.sums);
  if (!r) return std::nullopt;
  return PositionScore{static_cast<int32_t>(n), *r, student_t(*r, n)};
}

}  // namespace dating

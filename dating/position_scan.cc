#include "dating/position_scan.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "dating/correlation.h"
#include "dating/rank_position_scan.h"

namespace dating {
namespace {

// Values less their mean, so that the sums taken by difference lose nothing
// to a large common level. Gaps of the master stay 0.
std::vector<double> centred(std::span<const double> values, std::span<const uint8_t> present) {
  double sum = 0.0;
  size_t count = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (present.empty() || present[i]) {
      sum += values[i];
      ++count;
    }
  }
  const double mean = count ? sum / static_cast<double>(count) : 0.0;
  std::vector<double> out(values.size(), 0.0);
  for (size_t i = 0; i < values.size(); ++i) {
    if (present.empty() || present[i]) out[i] = values[i] - mean;
  }
  return out;
}

// Running totals: total[i] is the sum of the first i values, squared or not.
struct RunningTotals {
  std::vector<double> sum, squares;
};

RunningTotals running_totals(const std::vector<double>& v) {
  RunningTotals t{std::vector<double>(v.size() + 1, 0.0), std::vector<double>(v.size() + 1, 0.0)};
  for (size_t i = 0; i < v.size(); ++i) {
    t.sum[i + 1] = t.sum[i] + v[i];
    t.squares[i + 1] = t.squares[i] + v[i] * v[i];
  }
  return t;
}

// Where the series lies against the master at each position: series value i
// meets master index shift + j + i at position j.
struct ScanGeometry {
  int64_t shift = 0;
  size_t positions = 0;
  int64_t series_years = 0;
  int64_t master_years = 0;
};

// The sums of products, position by position, one series value at a time
// across every position it meets the master in.
std::vector<double> product_sums(const std::vector<double>& x, const std::vector<double>& y, const ScanGeometry& at) {
  std::vector<double> sums(at.positions, 0.0);
  for (size_t i = 0; i < x.size(); ++i) {
    const int64_t start = at.shift + static_cast<int64_t>(i);  // master index at position 0
    const auto from = static_cast<size_t>(std::max<int64_t>(0, -start));
    const auto to =
        static_cast<size_t>(std::clamp<int64_t>(at.master_years - start, 0, static_cast<int64_t>(at.positions)));
    if (from >= to) continue;
    const double xi = x[i];
    const double* row = y.data() + static_cast<size_t>(start + static_cast<int64_t>(from));
    double* out = sums.data() + from;
    for (size_t k = 0; k < to - from; ++k) out[k] += xi * row[k];
  }
  return sums;
}

// The sums of each position's window from running totals, as if the master
// had no gaps.
std::vector<PairSums> window_sums(const std::vector<double>& x, const std::vector<double>& y,
                                  std::span<const uint8_t> present, const ScanGeometry& at) {
  const RunningTotals xt = running_totals(x);
  const RunningTotals yt = running_totals(y);
  std::vector<int64_t> count(y.size() + 1, 0);
  for (size_t i = 0; i < present.size(); ++i) count[i + 1] = count[i] + (present[i] ? 1 : 0);
  const std::vector<double> xy = product_sums(x, y, at);
  std::vector<PairSums> sums(at.positions);
  for (size_t j = 0; j < at.positions; ++j) {
    const int64_t start = at.shift + static_cast<int64_t>(j);
    const auto lo = static_cast<size_t>(std::max<int64_t>(start, 0));
    const auto hi = static_cast<size_t>(std::min(start + at.series_years, at.master_years));
    const auto x_lo = static_cast<size_t>(static_cast<int64_t>(lo) - start);
    const auto x_hi = static_cast<size_t>(static_cast<int64_t>(hi) - start);
    sums[j] = {count[hi] - count[lo],           xt.sum[x_hi] - xt.sum[x_lo],
               yt.sum[hi] - yt.sum[lo],         xt.squares[x_hi] - xt.squares[x_lo],
               yt.squares[hi] - yt.squares[lo], xy[j]};
  }
  return sums;
}

// Takes out of each window's series sums the values that meet a gap.
void take_out_gaps(std::vector<PairSums>& sums, const std::vector<double>& x, std::span<const uint8_t> present,
                   const ScanGeometry& at) {
  for (size_t g = 0; g < present.size(); ++g) {
    if (present[g]) continue;
    // The positions whose window holds master index g: start <= g < start + series_years.
    const int64_t first = std::max<int64_t>(static_cast<int64_t>(g) - at.shift - at.series_years + 1, 0);
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(g) - at.shift, static_cast<int64_t>(at.positions) - 1);
    for (int64_t j = first; j <= last; ++j) {
      const double xg = x[static_cast<size_t>(static_cast<int64_t>(g) - at.shift - j)];
      sums[static_cast<size_t>(j)].x -= xg;
      sums[static_cast<size_t>(j)].xx -= xg * xg;
    }
  }
}

}  // namespace

PositionScores score_positions(std::span<const double> values, const Master& master, int32_t min_overlap,
                               Correlation how) {
  const int64_t least = std::max<int64_t>(min_overlap, kFewestPairs);
  ScanGeometry at;
  at.series_years = static_cast<int64_t>(values.size());
  at.master_years = static_cast<int64_t>(master.values.size());
  // At position 0 the series' last `least` years meet the master's first ones.
  at.shift = least - at.series_years;
  PositionScores scores;
  scores.first_position = static_cast<int64_t>(master.first_year) + at.shift;
  if (at.series_years < least || at.master_years < least || master.present.size() != master.values.size()) {
    return scores;
  }
  at.positions = static_cast<size_t>(at.master_years + at.series_years - 2 * least + 1);
  scores.overlap.resize(at.positions);
  scores.r.assign(at.positions, 0.0);
  scores.t.assign(at.positions, 0.0);
  scores.scored.assign(at.positions, 0);
  if (how == Correlation::spearman) {
    const std::vector<RankedPosition> ranked = rank_positions(values, master, at.shift, at.positions, least);
    for (size_t j = 0; j < ranked.size(); ++j) {
      scores.overlap[j] = ranked[j].pairs;
      if (!ranked[j].rho) continue;
      scores.r[j] = *ranked[j].rho;
      scores.t[j] = student_t(*ranked[j].rho, ranked[j].pairs);
      scores.scored[j] = 1;
    }
    return scores;
  }
  const std::vector<double> x = centred(values, {});
  const std::vector<double> y = centred(master.values, master.present);
  std::vector<PairSums> sums = window_sums(x, y, master.present, at);
  take_out_gaps(sums, x, master.present, at);
  for (size_t j = 0; j < at.positions; ++j) {
    scores.overlap[j] = static_cast<int32_t>(sums[j].n);
    const std::optional<double> r = sums[j].n >= least ? pearson_r(sums[j]) : std::nullopt;
    if (!r) continue;
    scores.r[j] = *r;
    scores.t[j] = student_t(*r, sums[j].n);
    scores.scored[j] = 1;
  }
  return scores;
}

}  // namespace dating

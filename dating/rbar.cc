#include "dating/rbar.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "dating/correlation.h"
#include "dating/rank_correlation.h"

namespace dating {
namespace {

// A series' index less its mean, with running sums of it and of its
// squares, so that the sums over any stretch of years cost two steps.
struct CentredIndex {
  int64_t first_year = 0;
  std::vector<double> values;
  std::vector<double> sum, squares;  // of the first i values, i = 0 .. size
  std::vector<uint32_t> rising;      // the indices of the values in rising order of value, for rho

  int64_t end_year() const { return first_year + static_cast<int64_t>(values.size()); }
};

CentredIndex centred_index(const SeriesIndex& index, Correlation how) {
  CentredIndex out{index.first_year, index.values, {}, {}, {}};
  if (how == Correlation::spearman) {
    out.rising.resize(out.values.size());
    std::iota(out.rising.begin(), out.rising.end(), uint32_t{0});
    std::sort(out.rising.begin(), out.rising.end(),
              [&](uint32_t a, uint32_t b) { return out.values[a] < out.values[b]; });
  }
  double mean = 0.0;
  for (double v : out.values) mean += v;
  mean /= static_cast<double>(std::max<size_t>(out.values.size(), 1));
  out.sum.assign(out.values.size() + 1, 0.0);
  out.squares.assign(out.values.size() + 1, 0.0);
  for (size_t i = 0; i < out.values.size(); ++i) {
    out.values[i] -= mean;
    out.sum[i + 1] = out.sum[i] + out.values[i];
    out.squares[i + 1] = out.squares[i] + out.values[i] * out.values[i];
  }
  return out;
}

// Pearson's r of two series over the years [from, to) that both have.
std::optional<double> pair_r(const CentredIndex& a, const CentredIndex& b, int64_t from, int64_t to) {
  const auto i = static_cast<size_t>(from - a.first_year), j = static_cast<size_t>(from - b.first_year);
  const auto n = static_cast<size_t>(to - from);
  const double* x = a.values.data() + i;
  const double* y = b.values.data() + j;
  double xy = 0.0;
  for (size_t k = 0; k < n; ++k) xy += x[k] * y[k];
  PairSums sums{static_cast<int64_t>(n),         a.sum[i + n] - a.sum[i],         b.sum[j + n] - b.sum[j],
                a.squares[i + n] - a.squares[i], b.squares[j + n] - b.squares[j], xy};
  return pearson_r(sums);
}

// The average ranks of a series' values over the years [from, from + ranks.size()).
void ranks_over(const CentredIndex& s, int64_t from, std::span<double> ranks) {
  const auto first = static_cast<size_t>(from - s.first_year);
  rank_in_order(
      s.rising.size(), [&](size_t k) { return s.values[s.rising[k]]; },
      [&](size_t k) { return s.rising[k] >= first ? s.rising[k] - first : ranks.size(); }, ranks);
}

// Spearman's rho of the same years, each side's ranks taken by one walk
// through its values in order.
std::optional<double> pair_rho(const CentredIndex& a, const CentredIndex& b, int64_t from, int64_t to,
                               std::vector<double>& a_ranks, std::vector<double>& b_ranks) {
  a_ranks.resize(static_cast<size_t>(to - from));
  b_ranks.resize(a_ranks.size());
  ranks_over(a, from, a_ranks);
  ranks_over(b, from, b_ranks);
  return rho_of_ranks(a_ranks, b_ranks);
}

struct PairsAfter {
  double sum = 0.0;  // of r
  int64_t pairs = 0;
};

// The pairs of `indices[a]` with the series after it.
PairsAfter pairs_after(std::span<const CentredIndex> indices, size_t a, Correlation how) {
  PairsAfter out;
  std::vector<double> a_ranks, b_ranks;
  for (size_t b = a + 1; b < indices.size() && indices[b].first_year < indices[a].end_year(); ++b) {
    const int64_t from = indices[b].first_year;
    const int64_t to = std::min(indices[a].end_year(), indices[b].end_year());
    if (to - from < kRbarLeastOverlap) continue;
    const std::optional<double> r = how == Correlation::spearman
                                        ? pair_rho(indices[a], indices[b], from, to, a_ranks, b_ranks)
                                        : pair_r(indices[a], indices[b], from, to);
    if (!r) continue;
    out.sum += *r;
    ++out.pairs;
  }
  return out;
}

}  // namespace

Rbar rbar(std::span<const SeriesIndex> series, Correlation how, const EachIndex& each) {
  std::vector<CentredIndex> indices;
  for (const SeriesIndex& s : series) indices.push_back(centred_index(s, how));
  // In order of their first years, so that the series after one that ends
  // before a series begins share no year with it.
  std::stable_sort(indices.begin(), indices.end(),
                   [](const CentredIndex& a, const CentredIndex& b) { return a.first_year < b.first_year; });
  std::vector<PairsAfter> after(indices.size());
  each(indices.size(), [&](size_t a) { after[a] = pairs_after(indices, a, how); });
  Rbar out;
  double sum = 0.0;
  for (const PairsAfter& a : after) {
    sum += a.sum;
    out.pairs += a.pairs;
  }
  if (out.pairs > 0) out.value = sum / static_cast<double>(out.pairs);
  return out;
}

}  // namespace dating

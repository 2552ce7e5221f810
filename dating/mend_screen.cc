#include "dating/mend_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "dating/autoregression.h"
#include "dating/correlation.h"
#include "dating/ring_pairs.h"
#include "dating/detrend.h"

namespace dating {
namespace {

// The series as dating prepares it, with what the first look needs: its
// index, its curve and its model.
struct Base {
  std::vector<double> values, index, curve;
  ArModel model;
  std::vector<double> residuals;  // residuals[i] belongs to ring model.order + i
  bool flat = false;
};

Base base_of(std::span<const double> values) {
  Base b;
  b.values.assign(values.begin(), values.end());
  b.flat = !std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
  if (b.flat) return b;
  DetrendCurve curve = detrend_curve(values);
  b.flat = curve.curve.size() != values.size();
  if (b.flat) return b;
  b.curve = std::move(curve.curve);
  b.index.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) b.index[i] = values[i] / b.curve[i];
  Prewhitened prewhitened = prewhiten(b.index);
  b.model = prewhitened.model;
  b.residuals = std::move(prewhitened.residuals);
  b.flat = without_variation(b.index);
  return b;
}

// The mended series near the ring a mend makes: position q of the mended
// series, its index, and the base ring whose year it takes (made: the mend's).
struct MendedStretch {
  const Base& base;
  MendKind kind;
  size_t at;
  double made_index;

  size_t made() const { return kind == MendKind::insert ? at + 1 : at - 1; }
  double index(size_t q) const {
    if (q == made()) return made_index;
    if (q < made()) return base.index[q];
    return base.index[kind == MendKind::insert ? q - 1 : q + 1];
  }
  size_t ring_of(size_t q) const {
    if (q == made()) return at;
    return kind == MendKind::insert ? q - 1 : q + 1;
  }
  double residual(size_t q) const {
    const ArModel& m = base.model;
    double e = index(q) - m.mean;
    for (size_t j = 1; j <= static_cast<size_t>(m.order); ++j) e -= m.phi[j - 1] * (index(q - j) - m.mean);
    return e;
  }
};

double made_index(const Base& b, MendKind kind, size_t at) {
  if (kind == MendKind::insert) return 0.0;
  const double curve = 0.5 * (b.curve[at - 1] + b.curve[at]);
  return curve > 0.0 ? (b.values[at - 1] + b.values[at]) / curve : 1.0;
}

std::optional<double> t_of(const PairSums& sums, int32_t min_overlap) {
  if (sums.n < std::max<int64_t>(min_overlap, 3)) return std::nullopt;
  const std::optional<double> r = pearson_r(sums);
  return r ? std::optional<double>(student_t(*r, sums.n)) : std::nullopt;
}

struct MendedSums {
  PairSums all;
  PairSums made;  // of the ring the mend makes alone
};

// The quick sums of one mend: the rings before it at their new years, the
// ring it makes and those whose residuals lean on it anew, the rest as they were.
MendedSums mended_sums(const Base& b, const RingPairs& pairs, const std::vector<PairSums>& before,
                     const std::vector<PairSums>& same, MendKind kind, size_t at) {
  const size_t rings = b.values.size();
  const auto order = static_cast<size_t>(b.model.order);
  const MendedStretch stretch{b, kind, at, made_index(b, kind, at)};
  const size_t made = stretch.made();
  const size_t mended_rings = kind == MendKind::insert ? rings + 1 : rings - 1;
  MendedSums sums{before[made], {}};
  size_t q = made;
  for (; q <= made + order && q < mended_rings; ++q) {
    if (q < order) continue;
    const PairSums pair = pairs.pair(stretch.residual(q), stretch.ring_of(q), 0);
    sums.all = sums.all + pair;
    if (q == made) sums.made = pair;
  }
  const size_t rest = q < mended_rings ? stretch.ring_of(q) : rings;
  sums.all = sums.all + (same[rings] - same[rest]);
  return sums;
}

}  // namespace

std::vector<MendTrial> screen_mends(int32_t first_year, std::span<const double> values,
                                    std::span<const int32_t> shifts, const Master& master, int32_t min_overlap,
                                    const std::function<bool(MendKind, size_t)>& allowed, double least_t) {
  std::vector<MendTrial> trials;
  if (values.size() < 2 || master.present.size() != master.values.size()) return trials;
  const Base b = base_of(values);
  if (b.flat) return trials;
  const size_t rings = values.size();
  std::vector<std::pair<MendKind, size_t>> mends;
  for (size_t at = 1; at < rings; ++at) {
    for (const MendKind kind : {MendKind::insert, MendKind::merge}) {
      if (allowed(kind, at)) mends.emplace_back(kind, at);
    }
  }
  for (const int32_t shift : shifts) {
    const RingPairs pairs(b.residuals, b.model.order, first_year, shift, master);
    const std::vector<PairSums> earlier = pairs.running(-1), same = pairs.running(0), later = pairs.running(1);
    for (const auto& [kind, at] : mends) {
      const MendedSums sums = mended_sums(b, pairs, kind == MendKind::insert ? earlier : later, same, kind, at);
      const auto t = t_of(sums.all, min_overlap);
      if (!t || *t < least_t) continue;
      const std::optional<double> placing = t_with_one_weighted(sums.all, sums.made, kMadeRingWeight);
      trials.push_back({kind, at, shift, *t, placing.value_or(*t)});
    }
  }
  return trials;
}

}  // namespace dating

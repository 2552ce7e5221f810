#include "dating/mend_pairs.h"

#include <algorithm>
#include <vector>

#include "dating/mend_candidates.h"
#include "dating/mend_ends.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"
#include "dating/ring_pairs.h"

namespace dating {
namespace {

// A stretch is scored in full when its quick t comes within this of the t it must reach.
constexpr double kPairReach = 1.0;

// A stretch of rings [first, end) moved by `lag`, with its quick t.
struct Stretch {
  size_t first = 0;
  size_t end = 0;
  int64_t lag = 0;
  double t = 0.0;
};

std::optional<double> quick_t(const PairSums& sums, int32_t min_overlap) {
  if (sums.n < std::max<int64_t>(min_overlap, 3)) return std::nullopt;
  const std::optional<double> r = pearson_r(sums);
  return r ? std::optional<double>(student_t(*r, sums.n)) : std::nullopt;
}

// For each last ring, the stretch whose first ring gains most in the sum of products, moved by `lag`.
void stretches_at(const std::vector<PairSums>& same, const std::vector<PairSums>& moved, int64_t lag,
                  int32_t min_overlap, double least_t, std::vector<Stretch>& out) {
  const size_t rings = same.size() - 1;
  const auto least = static_cast<size_t>(kEndRings);
  if (rings < 3 * least) return;
  const auto gain = [&](size_t i) { return moved[i].xy - same[i].xy; };
  size_t best_first = least;
  for (size_t end = 2 * least; end + least <= rings; ++end) {
    if (gain(end - least) < gain(best_first)) best_first = end - least;
    const PairSums sums = same[best_first] + (moved[end] - moved[best_first]) + (same[rings] - same[end]);
    if (sums.xy <= same[rings].xy) continue;  // a stretch that gains nothing cannot raise t by much
    const auto t = quick_t(sums, min_overlap);
    if (t && *t >= least_t - kPairReach) out.push_back({best_first, end, lag, *t});
  }
}

// The two mends that move the stretch by its lag: a year earlier (lag -1), a
// merge at its first ring and an insert after its last; a year later, an
// insert before its first ring and a merge at the ring after its last.
std::array<MendTrial, 2> mends_of(const Stretch& s, int32_t shift) {
  if (s.lag < 0) return {MendTrial{MendKind::merge, s.first, shift}, MendTrial{MendKind::insert, s.end - 1, shift}};
  return {MendTrial{MendKind::insert, s.first - 1, shift}, MendTrial{MendKind::merge, s.end, shift}};
}

std::optional<double> written_t(const MendingSeries& series, const std::array<MendTrial, 2>& mends, int32_t shift,
                                const Master& master, int32_t min_overlap) {
  // The later first, so that the earlier keeps its ring.
  const MendingSeries after = series.mended(mends[1].kind, mends[1].at).mended(mends[0].kind, mends[0].at);
  const auto score = score_at(prepare_series(after.first_year(), after.values()), shift, master, min_overlap);
  return score ? std::optional<double>(score->t) : std::nullopt;
}

}  // namespace

std::optional<std::array<MendTrial, 2>> best_pair(const MendingSeries& series, int32_t shift, const Master& master,
                                                  double least_t, const MendSettings& settings) {
  const PreparedSeries prepared = prepare_series(series.first_year(), series.values());
  if (prepared.flat) return std::nullopt;
  const RingPairs pairs(prepared.residuals, prepared.order, series.first_year(), shift, master);
  const std::vector<PairSums> same = pairs.running(0);
  std::vector<Stretch> stretches;
  for (const int64_t lag : {int64_t{-1}, int64_t{1}}) {
    stretches_at(same, pairs.running(lag), lag, settings.min_overlap, least_t, stretches);
  }
  std::sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) { return a.t > b.t; });
  std::optional<std::array<MendTrial, 2>> best;
  size_t scored = 0;
  for (const Stretch& s : stretches) {
    if (scored == kPairsScored) break;
    std::array<MendTrial, 2> mends = mends_of(s, shift);
    if (!to_try(series, mends[0].kind, mends[0].at) || !to_try(series, mends[1].kind, mends[1].at)) continue;
    ++scored;
    const std::optional<double> t = written_t(series, mends, shift, master, settings.min_overlap);
    if (!t || *t < least_t || (best && *t <= best->front().t)) continue;
    mends[0].t = mends[1].t = mends[0].placing = mends[1].placing = *t;
    best = mends;
  }
  return best;
}

}  // namespace dating

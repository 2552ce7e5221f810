#include "dating/mend_scoring.h"

#include <algorithm>
#include <limits>

#include "dating/correlation.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"

namespace dating {
namespace {

std::vector<MendTrial> every_mend(const MendingSeries& series, std::span<const int32_t> shifts,
                                  const std::function<bool(MendKind, size_t)>& allowed) {
  constexpr double kAbove = std::numeric_limits<double>::infinity();
  std::vector<MendTrial> trials;
  for (const int32_t shift : shifts) {
    for (size_t at = 1; at < static_cast<size_t>(series.size()); ++at) {
      for (const MendKind kind : {MendKind::insert, MendKind::merge}) {
        if (allowed(kind, at)) trials.push_back({kind, at, shift, kAbove, kAbove});
      }
    }
  }
  return trials;
}

double either(const MendTrial& m) { return std::max(m.t, m.placing); }

// How far the placing of a mend may stand above its t: half the pair of one ring.
constexpr double kPlacingLead = 1.0;

}  // namespace

std::optional<MendTrial> score_mend(const MendingSeries& series, MendKind kind, size_t at, int32_t shift,
                                    const Master& master, int32_t min_overlap) {
  const MendingSeries after = series.mended(kind, at);
  const PreparedSeries prepared = prepare_series(after.first_year(), after.values());
  const PairSums sums = pair_sums_at(prepared, shift, master);
  if (sums.n < std::max<int64_t>(min_overlap, 3)) return std::nullopt;
  const std::optional<double> r = pearson_r(sums);
  if (!r) return std::nullopt;
  // The ring the mend makes, put in after ring `at` or merged into ring at - 1.
  const size_t made = kind == MendKind::insert ? at + 1 : at - 1;
  const auto order = static_cast<size_t>(prepared.order);
  const PairSums one = made >= order ? pair_at(prepared, made - order, shift, master) : PairSums{};
  const std::optional<double> placing = t_with_one_weighted(sums, one, kMadeRingWeight);
  const double t = student_t(*r, sums.n);
  return MendTrial{kind, at, shift, t, placing.value_or(t)};
}

std::vector<MendTrial> scored_mends(const MendingSeries& series, std::span<const int32_t> shifts, const Master& master,
                                    int32_t min_overlap, const std::function<bool(MendKind, size_t)>& allowed,
                                    bool first_pass, double floor, bool floor_rises) {
  std::vector<MendTrial> trials = first_pass
                                      ? screen_mends(series.first_year(), series.values(), shifts, master, min_overlap,
                                                     allowed, floor - 2.0 * kFloorReach - kPlacingLead)
                                      : every_mend(series, shifts, allowed);
  // Those far below the floor cannot come near it.
  std::erase_if(trials, [&](const MendTrial& m) { return either(m) < floor - 2.0 * kFloorReach; });
  // Sorted by either number, each next trial scored in full while it can still come near the best.
  // Where the quick numbers of a series fall short of the full ones alike, the
  // largest shortfall met so far is added to those still to come.
  std::stable_sort(trials.begin(), trials.end(),
                   [](const MendTrial& a, const MendTrial& b) { return either(a) > either(b); });
  std::vector<MendTrial> scored;
  double best = floor - kFloorReach + kFirstPassReach;  // the highest scored in full so far, or as near the floor
  double shortfall = 0.0;
  for (const MendTrial& trial : trials) {
    if (either(trial) + shortfall < best - kFirstPassReach) break;
    const std::optional<MendTrial> full = score_mend(series, trial.kind, trial.at, trial.shift, master, min_overlap);
    if (!full) continue;
    scored.push_back(*full);
    shortfall = std::max(shortfall, either(*full) - either(trial));
    if (floor_rises) best = std::max(best, either(*full));
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const MendTrial& a, const MendTrial& b) { return a.placing > b.placing; });
  return scored;
}

}  // namespace dating

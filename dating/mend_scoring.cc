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

std::vector<MendTrial> scored_mends(const MendingSeries& series, std::span<const int32_t> shifts,
                                    const Master& master, int32_t min_overlap,
                                    const std::function<bool(MendKind, size_t)>& allowed, bool first_pass) {
  std::vector<MendTrial> trials =
      first_pass ? screen_mends(series.first_year(), series.values(), shifts, master, min_overlap, allowed)
                 : every_mend(series, shifts, allowed);
  std::stable_sort(trials.begin(), trials.end(), [](const MendTrial& a, const MendTrial& b) { return either(a) > either(b); });
  std::vector<MendTrial> scored;
  std::optional<MendTrial> best;  // the highest t and the highest placing scored in full so far
  for (const MendTrial& trial : trials) {
    if (best && either(trial) < std::min(best->t, best->placing) - kFirstPassReach) break;
    const std::optional<MendTrial> full = score_mend(series, trial.kind, trial.at, trial.shift, master, min_overlap);
    if (!full) continue;
    scored.push_back(*full);
    if (!best) best = full;
    best->t = std::max(best->t, full->t);
    best->placing = std::max(best->placing, full->placing);
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const MendTrial& a, const MendTrial& b) { return a.placing > b.placing; });
  return scored;
}

}  // namespace dating

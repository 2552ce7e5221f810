#include "dating/mend_search.h"

#include <algorithm>
#include <set>

#include "dating/mend_screen.h"
#include "dating/mending_series.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"

namespace dating {
namespace {

// How far the quick t of a mend may fall below the best quick t and still be
// scored in full, and how many are.
constexpr double kScreenSlack = 1.0;
constexpr size_t kFullyScored = 8;
// How far the run of years to look at reaches either side.
constexpr int64_t kLookReach = 60;

std::vector<int32_t> shifts_around(std::span<const int32_t> centres) {
  std::set<int64_t> all;
  for (int32_t c : centres) {
    for (int64_t d = -1; d <= 1; ++d) all.insert(int64_t{c} + d);
  }
  std::vector<int32_t> out;
  for (int64_t s : all) {
    if (s >= INT32_MIN && s <= INT32_MAX) out.push_back(static_cast<int32_t>(s));
  }
  return out;
}

// Whether the mend at ring `at` is one to try: allowed there, with min_part
// rings moved before it and min_part kept after it.
bool to_try(const MendingSeries& series, MendKind kind, size_t at, const MendSettings& settings) {
  const int64_t moved = static_cast<int64_t>(at) + (kind == MendKind::insert ? 1 : -1);
  const int64_t kept = series.size() - static_cast<int64_t>(at) - 1;
  return std::min(moved, kept) >= settings.min_part && series.can_mend(kind, at);
}

std::optional<double> best_unmended_t(const PreparedSeries& series, std::span<const int32_t> shifts,
                                      const Master& master, int32_t min_overlap) {
  std::optional<double> best;
  for (int32_t s : shifts) {
    const auto score = score_at(series, s, master, min_overlap);
    if (score && (!best || score->t > *best)) best = score->t;
  }
  return best;
}

// The mends whose quick t comes near the best, scored in full; the best of them.
// `prepared` is the series as searched.
std::optional<MendTrial> best_mend(const MendingSeries& series, const PreparedSeries& prepared,
                                   std::span<const int32_t> shifts, const Master& master, const MendSettings& settings,
                                   double least_t) {
  std::vector<MendTrial> trials = screen_mends(prepared, shifts, master, settings.min_overlap,
                                               [&](MendKind kind, size_t at) { return to_try(series, kind, at, settings); });
  const auto scored = static_cast<std::ptrdiff_t>(std::min(trials.size(), kFullyScored));
  std::partial_sort(trials.begin(), trials.begin() + scored, trials.end(),
                    [](const MendTrial& a, const MendTrial& b) { return a.t > b.t; });
  if (trials.empty() || trials.front().t < least_t - kScreenSlack) return std::nullopt;
  const double floor = trials.front().t - kScreenSlack;
  std::optional<MendTrial> best;
  for (size_t k = 0; k < static_cast<size_t>(scored) && trials[k].t >= floor; ++k) {
    MendTrial trial = trials[k];
    const auto t = mended_t(series, trial.kind, trial.at, trial.shift, master, settings.min_overlap);
    if (!t) continue;
    trial.t = *t;
    if (!best || trial.t > best->t) best = trial;
  }
  return best;
}

bool flagged_one_year_off(const SegmentReport& report) {
  return std::any_of(report.segments.begin(), report.segments.end(),
                     [](const Segment& s) { return s.flag_b && (s.best_lag == -1 || s.best_lag == 1); });
}

// The run of rings around the best mend whose mends of the same kind, at
// the same position, stand within near_t of it with no ring between that
// falls short (rings where the mend is not tried are passed): where to look.
struct LookRun {
  size_t first = 0;                    // the ring of t[0]
  std::vector<std::optional<double>> t;  // nothing where the mend is not tried
};

// Outward from the best mend in direction `step`, the t of each ring of the run.
std::vector<std::optional<double>> run_side(const MendingSeries& series, const MendTrial& best, int64_t step,
                                            const Master& master, const MendSettings& settings) {
  std::vector<std::optional<double>> side;
  size_t kept = 0;
  for (int64_t d = 1; d <= kLookReach; ++d) {
    const int64_t at = static_cast<int64_t>(best.at) + step * d;
    if (at < 0 || at >= series.size()) break;
    if (!to_try(series, best.kind, static_cast<size_t>(at), settings)) {
      side.emplace_back();
      continue;
    }
    const auto t = mended_t(series, best.kind, static_cast<size_t>(at), best.shift, master, settings.min_overlap);
    if (!t || *t < best.t - settings.near_t) break;
    side.push_back(t);
    kept = side.size();
  }
  side.resize(kept);
  return side;
}

LookRun look_run(const MendingSeries& series, const MendTrial& best, const Master& master,
                 const MendSettings& settings) {
  std::vector<std::optional<double>> earlier = run_side(series, best, -1, master, settings);
  const std::vector<std::optional<double>> later = run_side(series, best, 1, master, settings);
  LookRun run{best.at - earlier.size(), {earlier.rbegin(), earlier.rend()}};
  run.t.push_back(best.t);
  run.t.insert(run.t.end(), later.begin(), later.end());
  return run;
}

// The most likely ring of the run: the one whose t, averaged with its
// neighbours', is highest. Each ring between the true year and another is one
// misaligned pair, so the t of neighbouring years differ by little more than
// noise, which the mean of three damps.
size_t most_likely(const LookRun& run) {
  size_t best = 0;
  std::optional<double> best_mean;
  for (size_t i = 0; i < run.t.size(); ++i) {
    if (!run.t[i]) continue;
    double sum = 0.0;
    int32_t count = 0;
    for (size_t j = i > 0 ? i - 1 : 0; j <= i + 1 && j < run.t.size(); ++j) {
      if (!run.t[j]) continue;
      sum += *run.t[j];
      ++count;
    }
    const double mean = sum / count;
    if (!best_mean || mean > *best_mean) {
      best = i;
      best_mean = mean;
    }
  }
  return run.first + best;
}

FoundMend found_mend(const MendingSeries& series, const MendTrial& chosen, const LookRun& run, double t_before,
                     const Master& master, const MendSettings& settings) {
  FoundMend found;
  found.mend = {chosen.kind, series.ring(chosen.at).file_year};
  found.look_first = series.ring(run.first).file_year;
  found.look_last = series.ring(run.first + run.t.size() - 1).file_year;
  found.shift = chosen.shift;
  found.t_before = t_before;
  found.t_search = chosen.t;
  const MendingSeries after = series.mended(chosen.kind, chosen.at);
  const PreparedSeries written = prepare_series(after.first_year(), after.written());
  const auto score = score_at(written, chosen.shift, master, settings.min_overlap);
  found.t_after = score ? score->t : 0.0;
  found.segments_after = check_segments_at(written, chosen.shift, master, settings.segments);
  return found;
}

// The mend proposed near the best: the most likely of the run when it, too,
// reaches least_t.
MendTrial proposed(const MendTrial& best, const LookRun& run, double least_t) {
  MendTrial chosen = best;
  chosen.at = most_likely(run);
  chosen.t = *run.t[chosen.at - run.first];
  return chosen.t >= least_t ? chosen : best;
}

}  // namespace

MendSearch search_mends(int32_t first_year, std::span<const double> values, const Master& master,
                        std::optional<int32_t> best_shift, const MendSettings& settings) {
  MendSearch search;
  MendingSeries series(first_year, values);
  search.last_year = series.last_year();
  std::vector<int32_t> centres{0};
  if (best_shift) centres.push_back(*best_shift);
  // Each mend is found on the series mended so far; while another error
  // remains its part still shows a year off, so the mends kept are those up
  // to the last after which no segment is flagged a year off.
  std::vector<FoundMend> found;
  std::vector<int32_t> last_years;
  for (int32_t round = 0; round < settings.max_mends; ++round) {
    const std::vector<int32_t> shifts = shifts_around(centres);
    const PreparedSeries prepared = prepare_series(series.first_year(), series.searched());
    const std::optional<double> before = best_unmended_t(prepared, shifts, master, settings.min_overlap);
    if (!before) break;
    const double least_t = *before + settings.min_gain;
    const std::optional<MendTrial> best = best_mend(series, prepared, shifts, master, settings, least_t);
    if (!best || best->t < least_t) break;
    const LookRun run = look_run(series, *best, master, settings);
    const MendTrial chosen = proposed(*best, run, least_t);
    found.push_back(found_mend(series, chosen, run, *before, master, settings));
    series = series.mended(chosen.kind, chosen.at);
    last_years.push_back(static_cast<int32_t>(int64_t{series.last_year()} + chosen.shift));
    centres = {chosen.shift};
  }
  for (size_t kept = found.size(); kept > 0; --kept) {
    if (flagged_one_year_off(found[kept - 1].segments_after)) continue;
    search.mends.assign(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept));
    search.last_year = last_years[kept - 1];
    break;
  }
  return search;
}

std::vector<Mend> mends_of(const MendSearch& search) {
  std::vector<Mend> mends;
  for (const FoundMend& found : search.mends) mends.push_back(found.mend);
  return mends;
}

}  // namespace dating

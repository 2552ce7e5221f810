#include "dating/mend_round.h"

#include <algorithm>
#include <utility>

#include "dating/detrend.h"
#include "dating/mend_ends.h"
#include "dating/mend_pairs.h"
#include "dating/mend_scoring.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"

namespace dating {
namespace {
// The years of the list of where to look.
constexpr size_t kLooks = 5;

double master_at(const Master& master, int64_t year) {
  const int64_t i = year - master.first_year;
  if (i < 0 || i >= static_cast<int64_t>(master.values.size()) || !master.present[static_cast<size_t>(i)]) return 0.0;
  return master.values[static_cast<size_t>(i)];
}

// The years to look at: the mends of the chosen one's kind at its position, highest placing first.
std::vector<LookYear> looks_of(const MendingSeries& series, const MendTrial& chosen, std::span<const MendTrial> scored,
                               const Master& master) {
  const std::vector<double> index = detrend(series.values()).index;
  std::vector<LookYear> looks;
  const auto add = [&](const MendTrial& m) {
    const int32_t year = series.ring(m.at).file_year;
    const bool listed = std::any_of(looks.begin(), looks.end(), [&](const LookYear& l) { return l.year == year; });
    if (listed || looks.size() >= kLooks) return;
    const int64_t made_year = int64_t{series.first_year()} + static_cast<int64_t>(m.at) + m.shift;
    // An insert stands between rings at and at + 1, a merge joins at - 1 and at.
    const size_t first = m.kind == MendKind::insert ? m.at : m.at - 1;
    looks.push_back({year, m.t, master_at(master, made_year), index[first], index[first + 1]});
  };
  add(chosen);
  for (const MendTrial& m : scored) {
    if (m.kind == chosen.kind && m.shift == chosen.shift) add(m);
  }
  return looks;
}

// The most likely mend of `kind` near `end`, from `scored` or else scored here.
std::optional<MendTrial> likely_near(const MendingSeries& series, SeriesEnd end, MendKind kind, int32_t shift,
                                     std::vector<MendTrial>& scored, const Master& master,
                                     const MendSettings& settings) {
  const auto there = [&](const MendTrial& m) {
    return m.kind == kind && m.shift == shift && end_near(series, m.kind, m.at, settings.min_part) == end;
  };
  const auto listed = std::find_if(scored.begin(), scored.end(), there);
  if (listed != scored.end()) return *listed;
  for (size_t at = 1; at < static_cast<size_t>(series.size()); ++at) {
    if (!to_try(series, kind, at) || end_near(series, kind, at, settings.min_part) != end) continue;
    if (const auto m = score_mend(series, kind, at, shift, master, settings.min_overlap)) scored.push_back(*m);
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const MendTrial& a, const MendTrial& b) { return a.placing > b.placing; });
  const auto found = std::find_if(scored.begin(), scored.end(), there);
  return found != scored.end() ? std::optional<MendTrial>(*found) : std::nullopt;
}

// Whether no mend more than kEndSpread years from `chosen` comes within
// kEndMargin of its placing: near an end a mend is made only where the t of
// the years around it says the error is there, not somewhere in a run.
bool pinned(const MendingSeries& series, const MendTrial& chosen, std::span<const int32_t> shifts, const Master& master,
            const MendSettings& settings) {
  const int64_t year = series.ring(chosen.at).file_year;
  const auto far = [&](MendKind kind, size_t at) {
    return std::abs(series.ring(at).file_year - year) > kEndSpread && to_try(series, kind, at);
  };
  const double least = chosen.placing - kEndMargin;
  const std::vector<MendTrial> rivals =
      scored_mends(series, shifts, master, settings.min_overlap, far, settings.first_pass, least, false);
  return std::none_of(rivals.begin(), rivals.end(), [&](const MendTrial& m) { return m.placing >= least; });
}

// The run of years around the chosen mend whose mends of its kind, at its
// position, have a placing within `near` of its own, with none between
// that falls short: where the rings say the error may lie.
std::pair<int32_t, int32_t> run_around(const MendingSeries& series, const MendTrial& chosen,
                                       std::span<const MendTrial> scored, double near) {
  std::vector<std::pair<size_t, double>> placings;
  for (const MendTrial& m : scored) {
    if (m.kind == chosen.kind && m.shift == chosen.shift) placings.emplace_back(m.at, m.placing);
  }
  std::sort(placings.begin(), placings.end());
  const auto within = [&](size_t at) {
    const auto it = std::lower_bound(placings.begin(), placings.end(), std::make_pair(at, -1e300));
    return it != placings.end() && it->first == at && it->second >= chosen.placing - near;
  };
  // A single year that falls short between two that stand is passed over: a
  // ring put in at 0 beside a wide year of the master scores low by that pair alone.
  const auto size = static_cast<size_t>(series.size());
  size_t first = chosen.at, last = chosen.at;
  while (first > 0 && (within(first - 1) || (first > 1 && within(first - 2)))) first -= within(first - 1) ? 1 : 2;
  while (last + 1 < size && (within(last + 1) || (last + 2 < size && within(last + 2))))
    last += within(last + 1) ? 1 : 2;
  return {series.ring(first).file_year, series.ring(last).file_year};
}

}  // namespace

MendRound next_round(const MendingSeries& series, std::span<const int32_t> shifts, int32_t rest_shift,
                     const Master& master, const MendSettings& settings) {
  const std::optional<double> before = best_unmended_t(series, shifts, master, settings.min_overlap);
  if (!before) return {};
  std::vector<MendTrial> scored = scored_mends(
      series, shifts, master, settings.min_overlap, [&](MendKind kind, size_t at) { return to_try(series, kind, at); },
      settings.first_pass, least_mended_t(*before, settings));
  const double least = least_mended_t(*before, settings);
  const auto chosen = std::find_if(scored.begin(), scored.end(), [&](const MendTrial& m) { return m.t >= least; });
  if (chosen != scored.end()) {
    FoundMend found = found_mend(series, *chosen, scored, *before, master, settings.near_t);
    const std::optional<SeriesEnd> end = end_near(series, chosen->kind, chosen->at, settings.min_part);
    if (!end) return {{found}, std::nullopt};
    const EndMend judged = judge_near_end(series, *chosen, master, settings.segments);
    if (judged == EndMend::no_lag_change) return {};
    if (judged == EndMend::said || !pinned(series, *chosen, shifts, master, settings)) {
      return {{}, end_error(series, found, *end)};
    }
    found.near_an_end = true;
    return {{found}, std::nullopt};
  }
  const int32_t shift = shifts.size() == 1 ? shifts.front() : rest_shift;
  if (const auto pair = best_pair(series, shift, master, least, settings)) {
    MendRound round{{found_mend(series, (*pair)[0], {}, *before, master, settings.near_t),
                     found_mend(series, (*pair)[1], {}, *before, master, settings.near_t)},
                    std::nullopt};
    round.mends[1].paired = true;
    return round;
  }
  const std::optional<EndOff> off = end_a_year_off(series, rest_shift, master, settings.min_part, settings.segments);
  if (!off) return {};
  const std::optional<MendTrial> likely =
      likely_near(series, off->end, kind_for(off->end, off->lag), shift, scored, master, settings);
  if (!likely) return {};
  return {{}, end_error(series, found_mend(series, *likely, scored, *before, master, settings.near_t), off->end)};
}

FoundMend found_mend(const MendingSeries& series, const MendTrial& chosen, std::span<const MendTrial> scored,
                     double t_before, const Master& master, double near) {
  FoundMend found;
  found.mend = {chosen.kind, series.ring(chosen.at).file_year};
  found.looks = looks_of(series, chosen, scored, master);
  const auto [first, last] = run_around(series, chosen, scored, near);
  found.look_first = first;
  found.look_last = last;
  found.shift = chosen.shift;
  found.t_before = t_before;
  found.t_after = chosen.t;
  return found;
}

}  // namespace dating

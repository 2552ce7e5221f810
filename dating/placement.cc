/*
 * Turns the scores of a series at its positions against a master into a placement. place_series
 * has score_positions do the scoring; judge_positions then drops positions that end too late,
 * picks the two largest t, measures how far the best stands out and settles the verdict. The
 * vectors of PositionScores share one index, and a position takes part only while its `scored`
 * entry is set, so the dropping has to come before the picking.
 */
#include "dating/placement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "recordio/year_arithmetic.h"

namespace dating {
namespace {

// The series' first and last years when its residuals start at `position`.
struct SeriesYears {
  int32_t first = 0;
  int32_t last = 0;
};

// A position is the year of the first residual, so the first year as read lies `order` and
// left_out_before years earlier: position 1900 with order 2 and one value left out before gives
// 1897.
SeriesYears years_at(int64_t position, const PreparedSeries& series) {
  const int64_t first = position - series.order - series.left_out_before;
  const int64_t years = int64_t{series.left_out_before} + series.count + series.left_out_after;
  return {static_cast<int32_t>(first),
          recordio::last_year_of(static_cast<int32_t>(first), static_cast<int32_t>(years))};
}

// Takes out the positions at which the series would end after the latest year.
void leave_out_future(PositionScores& scores, const PreparedSeries& series, std::optional<int32_t> latest_year) {
  if (!latest_year) return;
  for (size_t j = 0; j < scores.scored.size(); ++j) {
    if (years_at(scores.first_position + static_cast<int64_t>(j), series).last <= *latest_year) continue;
    // The overlap stays as it was, so a long enough series whose good overlaps all end too late
    // gets no_match, not too_short.
    scores.scored[j] = 0;
    scores.r[j] = 0.0;
    scores.t[j] = 0.0;
  }
}

// r that a report shows as 1.00 or 1.000.
constexpr double kIdenticalR = 0.9995;

// The index of the scored position with the largest t, `skip` left out.
std::optional<size_t> highest_t(const PositionScores& scores, std::optional<size_t> skip) {
  std::optional<size_t> best;
  for (size_t j = 0; j < scores.t.size(); ++j) {
    if (!scores.scored[j] || j == skip) continue;
    // Strictly greater, so the earliest of equal t values is kept.
    if (!best || scores.t[j] > scores.t[*best]) best = j;
  }
  return best;
}

// How far the best t stands above the others, in their standard deviations.
double z_of(const PositionScores& scores, size_t best) {
  double sum = 0.0;
  int64_t others = 0;
  for (size_t j = 0; j < scores.t.size(); ++j) {
    if (scores.scored[j] && j != best) {
      sum += scores.t[j];
      ++others;
    }
  }
  if (others < 2) return 0.0;
  const double mean = sum / static_cast<double>(others);
  double squares = 0.0;
  for (size_t j = 0; j < scores.t.size(); ++j) {
    if (scores.scored[j] && j != best) squares += (scores.t[j] - mean) * (scores.t[j] - mean);
  }
  // With t = 8 at the best and 1, 2, 3 elsewhere, the mean is 2, the squares add up to 2 and sd is
  // 1, so z is 6.
  const double sd = std::sqrt(squares / static_cast<double>(others - 1));
  return sd > 0.0 ? (scores.t[best] - mean) / sd : 0.0;
}

std::vector<Rival> rivals_of(const PositionScores& scores, size_t best, const PreparedSeries& series, double margin) {
  std::vector<Rival> rivals;
  for (size_t j = 0; j < scores.t.size(); ++j) {
    // The same strict test as in verdict_of, so an ambiguous placement lists at least its second
    // best.
    if (!scores.scored[j] || j == best || !(scores.t[best] - scores.t[j] < margin)) continue;
    const SeriesYears years = years_at(scores.first_position + static_cast<int64_t>(j), series);
    rivals.push_back({years.first, years.last, scores.t[j]});
  }
  std::stable_sort(rivals.begin(), rivals.end(), [](const Rival& a, const Rival& b) { return a.t > b.t; });
  return rivals;
}

Verdict verdict_of(const Placement& p, const DatingSettings& settings) {
  if (!p.has_best || p.t < settings.min_t || p.z < settings.min_z) return Verdict::no_match;
  // With the default margin of 2.0, a best t of 9.0 is ambiguous beside 7.5 but dated beside 7.0.
  return p.has_second && p.t - p.second_t < settings.min_margin ? Verdict::ambiguous : Verdict::dated;
}

}  // namespace

int32_t least_overlap(const DatingSettings& settings) { return std::max(settings.min_overlap, kLeastOverlap); }

Placement judge_positions(PositionScores scores, const PreparedSeries& series, const DatingSettings& settings) {
  leave_out_future(scores, series, settings.latest_year);
  Placement p;
  const int32_t least = least_overlap(settings);
  const bool overlaps =
      std::any_of(scores.overlap.begin(), scores.overlap.end(), [&](int32_t n) { return n >= least; });
  if (series.count < least || !overlaps) return p;
  p.positions_scored = static_cast<int32_t>(std::count(scores.scored.begin(), scores.scored.end(), 1));
  const std::optional<size_t> best = highest_t(scores, std::nullopt);
  if (best) {
    const SeriesYears years = years_at(scores.first_position + static_cast<int64_t>(*best), series);
    p.has_best = true;
    p.best_first_year = years.first;
    p.best_last_year = years.last;
    // Equals the position less residual_first_year(), which is the shift score_at needs to score
    // this position again.
    p.shift = static_cast<int32_t>(int64_t{years.first} - series.first_year + series.left_out_before);
    p.r = scores.r[*best];
    p.identical = p.r >= kIdenticalR;
    p.t = scores.t[*best];
    p.z = z_of(scores, *best);
    p.overlap = scores.overlap[*best];
    if (const std::optional<size_t> second = highest_t(scores, best)) {
      p.has_second = true;
      p.second_first_year = years_at(scores.first_position + static_cast<int64_t>(*second), series).first;
      p.second_t = scores.t[*second];
    }
  }
  p.verdict = verdict_of(p, settings);
  if (p.verdict == Verdict::ambiguous) p.rivals = rivals_of(scores, *best, series, settings.min_margin);
  return p;
}

Placement place_series(const PreparedSeries& series, const Master& master, const DatingSettings& settings) {
  // The scan gets the floor that judge_positions tests overlaps against; with a lower one, a
  // position could win on fewer years than the settings ask for.
  const int32_t least = least_overlap(settings);
  Placement p =
      judge_positions(score_positions(series.residuals, master, least, settings.correlation), series, settings);
  // Set afterwards because judge_positions does not receive the master; an empty master counts as
  // having no values too.
  p.no_master = std::none_of(master.present.begin(), master.present.end(), [](uint8_t y) { return y != 0; });
  return p;
}

}  // namespace dating

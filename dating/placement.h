#pragma once
// Where a series belongs against a master: its best position, how well that
// stands out from the rest, and the verdict a report gives it.
//
// The best position is the one with the largest t (the earliest of equals);
// the second best the largest t among the other positions. z is the best t
// less the mean t of every other scored position, over the sample standard
// deviation (n - 1) of those t values; it is 0 when fewer than two other
// positions scored or their t values are all equal.

#include <cstdint>
#include <optional>
#include <vector>

#include "dating/correlation_choice.h"
#include "dating/master.h"
#include "dating/position_scan.h"
#include "dating/prepared_series.h"

namespace dating {

// The fewest years in common that a placement may rest on: over fewer, t
// runs high by chance.
inline constexpr int32_t kLeastOverlap = 20;

struct DatingSettings {
  double min_t = 3.5;
  double min_margin = 2.0;
  double min_z = 4.5;
  int32_t min_overlap = 50;                        // taken as at least kLeastOverlap
  Correlation correlation = Correlation::pearson;  // of every position's r and t
  // No tree grew after this year (the present one): positions whose last
  // year lies after it are not tried. Without it every position is.
  std::optional<int32_t> latest_year;
};

// The overlap that the settings ask for, at least kLeastOverlap.
int32_t least_overlap(const DatingSettings& settings);

// In the order they are tested:
//   too_short  the series has fewer than min_overlap values, or no position
//              has min_overlap years in common with the master;
//   no_match   no position scored, the best t is below min_t, or it does not
//              stand out from the others by min_z;
//   ambiguous  the best stands out, but the second best t is within
//              min_margin of it (a strong match in two places, not a weak
//              one among many);
//   dated      otherwise.
enum class Verdict { dated, ambiguous, no_match, too_short };

// A position that competes with the best one.
struct Rival {
  int32_t first_year = 0;
  int32_t last_year = 0;
  double t = 0.0;
};

// Years are those of the series' first and last values as read (with any
// left out at its ends), not of its residuals. Without a scored position
// every number is 0.
struct Placement {
  Verdict verdict = Verdict::too_short;
  // The master has no year with a value (every series of it was left out):
  // too short, for want of a master rather than of years.
  bool no_master = false;
  bool has_best = false;
  // r at the best position rounds to 1.000: the series is the master's own
  // values there, and its t and z say nothing.
  bool identical = false;
  int32_t best_first_year = 0;
  int32_t best_last_year = 0;
  int32_t shift = 0;  // best first year less the present first year
  double r = 0.0;
  double t = 0.0;
  double z = 0.0;
  int32_t overlap = 0;  // years in common at the best position
  bool has_second = false;
  int32_t second_first_year = 0;
  double second_t = 0.0;
  std::vector<Rival> rivals;  // when ambiguous: every other position within min_margin, highest t first
  int32_t positions_scored = 0;
};

// The verdict on scores of `series`' residuals (from score_positions with
// least_overlap(settings)); positions after settings.latest_year are left out.
Placement judge_positions(PositionScores scores, const PreparedSeries& series, const DatingSettings& settings = {});

// Scores the series at every position against `master` and judges them.
Placement place_series(const PreparedSeries& series, const Master& master, const DatingSettings& settings = {});

}  // namespace dating

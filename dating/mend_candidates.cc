/*
 * Sets the bounds of a search for mends: which shifts and places are worth trying, the t that a
 * mended series must reach, and the best t without a mend to compare with.
 */
#include "dating/mend_candidates.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "dating/mend_ends.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"

namespace dating {
namespace {

std::vector<int32_t> shifts_around(std::span<const int32_t> centres) {
  // The set sorts the shifts and drops repeats, so centres 0 and 1 give -1, 0, 1, 2. Its 64 bits
  // let a centre at the edge of int32_t take a neighbour, which is dropped below.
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

}  // namespace

double least_mended_t(double before, const MendSettings& settings) {
  // Both demands must be met: the gain over the t before, and the floor min_t however low that t
  // was.
  return std::max(before + settings.min_gain, settings.min_t);
}

std::vector<int32_t> shifts_to_try(std::span<const int32_t> centres, const MendSettings& settings) {
  // With the outer year known, the centres are ignored and only the series' own place is tried.
  return settings.outer_year_known ? std::vector<int32_t>{0} : shifts_around(centres);
}

bool to_try(const MendingSeries& series, MendKind kind, size_t at) {
  return rings_either_side(series, kind, at) >= kEndRings && series.can_mend(kind, at);
}

std::optional<double> best_unmended_t(const MendingSeries& series, std::span<const int32_t> shifts,
                                      const Master& master, int32_t min_overlap) {
  const PreparedSeries prepared = prepare_series(series.first_year(), series.values());
  std::optional<double> best;
  for (int32_t s : shifts) {
    const auto score = score_at(prepared, s, master, min_overlap);
    // A shift without a score is passed over; when none has one, the result is empty rather than a
    // t of 0.
    if (score && (!best || score->t > *best)) best = score->t;
  }
  return best;
}

}  // namespace dating

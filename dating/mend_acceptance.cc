#include "dating/mend_acceptance.h"

#include <utility>
#include <vector>

#include "dating/apply_mends.h"
#include "dating/prepared_series.h"

namespace dating {

namespace {

// The score of the series as the mends write it where the search placed it,
// when it is dated there; nothing otherwise.
std::optional<PositionScore> dated_score(const MendSearch& search, int32_t first_year, std::span<const double> values,
                                         const Master& master, const DatingSettings& settings) {
  const MendedSeries mended = apply_mends(first_year, values, mends_of(search));
  if (mended.problem != MendProblem::none) return std::nullopt;
  const PreparedSeries prepared = prepare_series(mended.first_year, mended.values);
  const int32_t shift = search.mends.back().shift;
  const Placement again = place_series(prepared, master, settings);
  if (again.verdict != Verdict::dated || again.shift != shift) return std::nullopt;
  return score_at(prepared, shift, master, least_overlap(settings));
}

}  // namespace

KeptMends keep_mends(MendSearch search, int32_t first_year, std::span<const double> values, const Master& master,
                     const DatingSettings& settings) {
  const auto own_last = static_cast<int32_t>(int64_t{first_year} + static_cast<int64_t>(values.size()) - 1);
  const KeptMends refused{{{}, own_last}, std::nullopt};
  if (search.mends.empty() || search.mends.front().t_before < settings.min_t) return refused;
  std::optional<PositionScore> score = dated_score(search, first_year, values, master, settings);
  if (!score) return refused;
  return {std::move(search), score};
}

}  // namespace dating

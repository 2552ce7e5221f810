#include "dating/mend_acceptance.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "dating/apply_mends.h"
#include "dating/prepared_series.h"
#include "recordio/year_arithmetic.h"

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
  return score_at(prepared, shift, master, least_overlap(settings), settings.correlation);
}

// True when the series as it stands is dated within a year of `shift`, or
// would be but for rivals a year from its best position: a ring missing or
// false inside makes the two parts of a series rivals a year apart.
bool dated_near(int32_t first_year, std::span<const double> values, int32_t shift, const Master& master,
                const DatingSettings& settings) {
  const Placement p = place_series(prepare_series(first_year, values), master, settings);
  if (!p.has_best || std::abs(int64_t{p.shift} - shift) > 1) return false;
  const auto a_year_off = [&p](const Rival& rival) {
    return std::abs(int64_t{rival.first_year} - p.best_first_year) == 1;
  };
  return p.verdict == Verdict::dated ||
         (p.verdict == Verdict::ambiguous && std::all_of(p.rivals.begin(), p.rivals.end(), a_year_off));
}

}  // namespace

// Near its own years a series with a ring missing or false inside often falls
// short of the t of a whole match, half of it a year off: there the series as
// the mends write it must be dated. Far from them the series as it stands must
// be dated there already: trying every year as a mend is a search over many
// chances, and would make noise meet the master somewhere.
KeptMends keep_mends(MendSearch search, int32_t first_year, std::span<const double> values, const Master& master,
                     const DatingSettings& settings) {
  const int32_t own_last = recordio::last_year_of(first_year, static_cast<int32_t>(values.size()));
  const KeptMends refused{{{}, search.end_errors, own_last}, std::nullopt};
  if (search.mends.empty()) return refused;
  const int32_t shift = search.mends.back().shift;
  if (std::abs(int64_t{shift}) > 1 && !dated_near(first_year, values, shift, master, settings)) return refused;
  std::optional<PositionScore> score = dated_score(search, first_year, values, master, settings);
  if (!score) return refused;
  return {std::move(search), score};
}

}  // namespace dating

#include "dating/mend_search.h"

#include <cstdlib>

#include "dating/mend_keeping.h"
#include "dating/mend_round.h"
#include "dating/mending_series.h"

namespace dating {

MendSearch search_mends(int32_t first_year, std::span<const double> values, const Master& master,
                        std::optional<int32_t> best_shift, const MendSettings& settings) {
  const MendingSeries original(first_year, values, settings.file);
  MendingSeries series = original;
  std::vector<int32_t> centres{0};
  // Far from its own years a mend is kept only where the series as it stands dates already.
  if (best_shift &&
      (std::abs(int64_t{*best_shift}) <= 1 ||
       best_unmended_t(original, std::vector<int32_t>{*best_shift}, master, settings.min_overlap).value_or(0.0) >=
           settings.min_t)) {
    centres.push_back(*best_shift);
  }
  // Where the rest of the series fits, against which a part near an end is a year off.
  int32_t rest_shift = best_shift && std::abs(int64_t{*best_shift}) <= 1 ? *best_shift : 0;
  MendSearch search;
  for (int32_t round = 0; round < settings.max_mends; ++round) {
    const MendRound next = next_round(series, shifts_to_try(centres, settings), rest_shift, master, settings);
    if (next.said) search.end_errors.push_back(*next.said);
    if (next.mends.empty()) break;
    for (const FoundMend& found : next.mends) {
      search.mends.push_back(found);
      series = series.mended(found.mend.kind, *series.ring_of(found.mend.year));
    }
    centres = {next.mends.back().shift};
    rest_shift = next.mends.back().shift;
  }
  if (search.mends.size() > 1) {
    refine_mends(original, search.mends, master, settings);
    keep_mends_by_gain(original, search.mends, master, settings);
  }
  keep_mends_by_flags(original, search, master, settings);
  return search;
}

std::vector<Mend> mends_of(const MendSearch& search) {
  std::vector<Mend> mends;
  for (const FoundMend& found : search.mends) mends.push_back(found.mend);
  return mends;
}

}  // namespace dating

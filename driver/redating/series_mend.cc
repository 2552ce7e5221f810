/*
 * Lets ringmend::mend_values work out the mended series apart from the slot, then copies values,
 * count and first year back together.
 */
#include "driver/redating/series_mend.h"

#include <algorithm>

#include "decadal/measurement_unit.h"
#include "ringmend/series_mend.h"

namespace driver {

MendOutcome mend_series(SeriesTables& tables, int32_t t, std::span<const MendsTable::Entry* const> mends,
                        const decadal::RecordedEndMarker& end_marker, std::string_view table) {
  const ringmend::ValuesMend mended = ringmend::mend_values(tables.fyom[t], taken_values(tables, t), mends,
                                                            decadal::written_end_marker(end_marker), table);
  // Returning before the first write to `tables` is what leaves a refused slot untouched.
  if (!mended.refused.empty()) return {mended.refused, {}};
  std::copy(mended.values.begin(), mended.values.end(), tables.values.begin());
  tables.nval[t] = static_cast<int32_t>(mended.values.size());
  tables.fyom[t] = mended.first_year;
  MendOutcome outcome;
  for (const ringmend::MendedStep& step : mended.steps) {
    // `step.mend` is an index into `mends`, whose order may differ from that of the steps: given
    // mends for 1950 and 1900, the first step points to entry 1.
    outcome.steps.push_back({mends[step.mend], {step.old_first, step.old_last, step.new_first, step.new_last}});
  }
  return outcome;
}

}  // namespace driver

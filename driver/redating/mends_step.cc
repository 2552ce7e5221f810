/*
 * Applies a table's mends to one series, found by its identifier, and logs the steps once
 * mend_series has accepted them all; a refusal is told to the front and gives false.
 */
#include "driver/redating/mends_step.h"

#include <vector>

#include "driver/redating/series_mend.h"
#include "ringmend/series_mend.h"

namespace driver {

bool MendsStep::apply(recordio::Channels& channels, const decadal::RecordedEndMarker& end_marker,
                      const RunSettings& settings, MendsTable& table, SeriesTables& tables, int32_t t) {
  const std::string_view id = taken_id(tables, t);
  const std::vector<const MendsTable::Entry*> mends = table.mends_for(id);
  if (mends.empty()) return true;
  // Only identifiers the table names are remembered, so other series may share one. A second
  // series under a named identifier is refused before its values change.
  if (!mended_ids_.emplace(id).second) {
    front_.refuse_mend(channels, ringmend::names_two_series(settings.mends_name, *mends.front(), id));
    return false;
  }
  const MendOutcome outcome = mend_series(tables, t, mends, end_marker, settings.mends_name);
  if (outcome.refused) {
    front_.refuse_mend(channels, *outcome.refused);
    return false;
  }
  for (const MendStep& step : outcome.steps) {
    log_.mended(id, step.entry->mend, step.years, {settings.mends_name, step.entry->line});
  }
  return true;
}

}  // namespace driver

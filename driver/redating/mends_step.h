#pragma once
// The mends step of a re-dating run: the mends the table gives a series,
// applied before its new years so that the new last year counts them, each
// noted in the record of changes.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "decadal/decadal_lines.h"
#include "driver/redating/change_log.h"
#include "driver/run/file_run.h"
#include "driver/run/run_settings.h"
#include "driver/run/series_store.h"
#include "driver/tables/mends_table.h"
#include "recordio/channels.h"

namespace driver {

class MendsStep {
 public:
  // A refusal is told to `front`; every mend applied goes to `log`.
  MendsStep(RunFront& front, ChangeLog& log) : front_(front), log_(log) {}

  // Applies the mends that `table` (named in `settings`) gives series t,
  // whose file ended its series at `end_marker`. False when one cannot be, or
  // the table names two series of the file, which it cannot tell apart.
  bool apply(recordio::Channels& channels, const decadal::RecordedEndMarker& end_marker, const RunSettings& settings,
             MendsTable& table, SeriesTables& tables, int32_t t);

 private:
  RunFront& front_;
  ChangeLog& log_;
  std::set<std::string, std::less<>> mended_ids_;  // of the series the table named
};

}  // namespace driver

#pragma once
// The mends of a table applied to the series being written: a ring of width
// 0 put in, or two rings made one by adding their widths in the series' own
// unit, exactly as the file would hold the sum.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decadal/decadal_lines.h"
#include "driver/redating/change_log.h"
#include "driver/run/series_store.h"
#include "driver/tables/mends_table.h"

namespace driver {

// One mend applied, with the series' years before and after it.
struct MendStep {
  const MendsTable::Entry* entry = nullptr;
  YearsChange years;
};

struct MendOutcome {
  std::optional<std::string> refused;  // what is wrong, naming the line of the table
  std::vector<MendStep> steps;         // in the order applied, when none was refused
};

// Applies `mends` (of slot t's series) to the slot's values, count and first
// year, from the earliest year to the latest. `end_marker` is that of the
// series (its unit). On a refusal the slot is left as it was.
MendOutcome mend_series(SeriesTables& tables, int32_t t, std::span<const MendsTable::Entry* const> mends,
                        const decadal::RecordedEndMarker& end_marker, std::string_view table);

}  // namespace driver

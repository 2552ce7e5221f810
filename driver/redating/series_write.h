#pragma once
// The write of a re-dated series: its years must fit the year columns of
// its lines, and it is written as the kind the settings give.

#include <cstdint>
#include <optional>

#include "decadal/trrw.h"
#include "driver/run/run_settings.h"
#include "driver/run/series_store.h"

namespace driver {

// The first or the last year of series t when a line of it cannot carry
// that year, the first year first; nothing when every line can.
std::optional<int64_t> unwritable_year(const SeriesTables& tables, int32_t t);

// Writes series t to `channel`: as a chronology when the settings' kind is
// one, as measurements for every other kind answer.
void write_series(decadal::Trrw& trrw, const RunSettings& settings, SeriesTables& tables, int32_t t, int32_t channel);

}  // namespace driver

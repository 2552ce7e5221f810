#include "driver/redating/series_write.h"

#include "ringmend/writable_years.h"

namespace driver {

std::optional<int64_t> unwritable_year(const SeriesTables& tables, int32_t t) {
  return ringmend::unwritable_year(tables.fyom[t], tables.nval[t]);
}

void write_series(decadal::Trrw& trrw, const RunSettings& settings, SeriesTables& tables, int32_t t, int32_t channel) {
  // Only a chronology is written as one: every other kind answer reads nothing.
  const decadal::SeriesKind written = settings.kind.value_or(decadal::SeriesKind::measurement);
  int32_t nread = 0;  // the writer does not use the series counter
  trrw.trrw(tables.slot(t, nread), channel, written.write_mode());
}

}  // namespace driver

#include "driver/redating/series_write.h"

#include "decadal/line_years.h"

namespace driver {

std::optional<int64_t> unwritable_year(const SeriesTables& tables, int32_t t) {
  if (tables.nval[t] < 1) return std::nullopt;  // nothing is written
  const decadal::LineYears years = decadal::line_years(tables.fyom[t], tables.nval[t]);
  if (!decadal::fits_year_columns(years.first)) return years.first;
  if (!decadal::fits_year_columns(years.last)) return years.last;
  return std::nullopt;
}

void write_series(decadal::Trrw& trrw, const RunSettings& settings, SeriesTables& tables, int32_t t, int32_t channel) {
  // Only a chronology is written as one: every other kind answer reads nothing.
  const decadal::SeriesKind written = settings.kind.value_or(decadal::SeriesKind::measurement);
  int32_t nread = 0;  // the writer does not use the series counter
  trrw.trrw(tables.slot(t, nread), channel, written.write_mode());
}

}  // namespace driver

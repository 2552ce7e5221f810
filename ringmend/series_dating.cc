// Series held in memory dated against a master, each as the program's
// --date-against dates it.
#include "dating/series_dating.h"

#include <utility>
#include <vector>

#include "recordio/trim.h"
#include "ringmend/dating_values.h"
#include "ringmend/file_summary.h"
#include "ringmend/ringmend.h"
#include "ringmend/series_fields.h"
#include "ringmend/table_refusals.h"

namespace ringmend {

namespace {

// The search for mends follows the series' kind, and prepared series are kept only when a summary
// is wanted, since date_series hands them to nothing but file_summary.
dating::SeriesDatingSettings dating_settings(const DatingSettings& settings, Kind kind) {
  dating::SeriesDatingSettings d{.placement = settings.placement,
                                 .segments = settings.segments,
                                 .min_gain = settings.min_gain,
                                 .search_mends = takes_mends(kind),
                                 .outer_year_known = settings.outer_year_known,
                                 .keep_prepared = settings.summary};
  d.segments.correlation = d.placement.correlation;  // every r of dating is of one kind
  return d;
}

// The refusals are worked out from the whole run before any row, and looked up by a series'
// position. That position also goes into the mend and end error rows, so `dated` has to stay in
// the caller's order.
Dating tables_of(std::span<const dating::SeriesDating> dated) {
  Dating result;
  const Refusals refusals = table_refusals(dated);
  for (size_t k = 0; k < dated.size(); ++k) {
    const dating::SeriesDating& d = dated[k];
    result.placements.push_back(placement_row(d));
    add_segment_rows(d, result.segments);
    add_mend_rows(d, k, refusals[k], result.mends);
    add_end_error_rows(d, k, result.end_errors);
  }
  return result;
}

}  // namespace

Dating date_series(std::span<const Series> series, Kind kind, const Master& master, const DatingSettings& settings) {
  const dating::SeriesDatingSettings these = dating_settings(settings, kind);
  std::vector<dating::SeriesDating> dated;
  // The summary takes the series read as meant side by side: as read, and
  // as dating prepared them.
  std::vector<dating::ReadValues> read;
  std::vector<dating::PreparedSeries> prepared;
  // Room for all is made first, so adding a dated series does not move those before it.
  dated.reserve(series.size());
  for (const Series& s : series) {
    const SeriesFields held = series_fields(s.values, s.end_marker);
    const dating::SeriesAsRead as_read{recordio::trim_blanks(s.id), s.first_year, held.widths, s.misreading,
                                       held.file()};
    dating::SeriesDating& d = dated.emplace_back(dating::date_series(as_read, master.reference, these));
    // A series with nothing prepared goes into neither list, so `read` and `prepared` stay paired
    // index for index, though they may be shorter than `dated`.
    if (!d.prepared) continue;
    read.push_back(dating::read_values(s.first_year, held.widths));
    // The exchange leaves the optional empty; moving from it alone would leave it set, holding a
    // moved-from value, for the code that takes `dated` next.
    prepared.push_back(std::move(*std::exchange(d.prepared, std::nullopt)));
  }
  Dating result = tables_of(dated);
  if (settings.summary) result.summary = file_summary(dated, read, prepared, these);
  return result;
}

}  // namespace ringmend

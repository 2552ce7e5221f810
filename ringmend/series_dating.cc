// Series held in memory dated against a master, each as the program's
// --date-against dates it.
#include "dating/series_dating.h"

#include <utility>
#include <vector>

#include "recordio/trim.h"
#include "ringmend/dating_values.h"
#include "ringmend/ringmend.h"
#include "ringmend/series_fields.h"

namespace ringmend {

Dating date_series(std::span<const Series> series, Kind kind, const Master& master, const DatingSettings& settings) {
  const dating::SeriesDatingSettings dating_settings{.placement = settings.placement,
                                                     .segments = settings.segments,
                                                     .min_gain = settings.min_gain,
                                                     .search_mends = takes_mends(kind),
                                                     .keep_prepared = settings.summary};
  std::vector<dating::SeriesDating> dated;
  // The summary takes the series read as meant side by side: as read, and
  // as dating prepared them.
  std::vector<dating::ReadValues> read;
  std::vector<dating::PreparedSeries> prepared;
  dated.reserve(series.size());
  for (const Series& s : series) {
    const SeriesFields held = series_fields(s.values, s.end_marker);
    const dating::SeriesAsRead as_read{recordio::trim_blanks(s.id), s.first_year, held.widths, s.misreading,
                                       held.file()};
    dating::SeriesDating& d = dated.emplace_back(dating::date_series(as_read, master.reference, dating_settings));
    if (!d.prepared) continue;
    read.push_back(dating::read_values(s.first_year, held.widths));
    prepared.push_back(std::move(*std::exchange(d.prepared, std::nullopt)));
  }
  Dating result;
  for (const dating::SeriesDating& d : dated) {
    result.placements.push_back(placement_row(d));
    add_segment_rows(d, result.segments);
    add_mend_rows(d, result.mends);
  }
  if (settings.summary) {
    result.summary = file_summary(dated, dating::series_intercorrelation(prepared), dating::widths_depth(read),
                                  dating::sample_depth(prepared));
  }
  return result;
}

}  // namespace ringmend

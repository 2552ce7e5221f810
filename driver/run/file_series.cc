/*
 * Turns the library's reading of a file into FileSeries records, passing on what it has to say
 * through messages before deciding whether there is a result. A reading that is not whole gives
 * nothing, not the series read so far.
 */
#include "driver/run/file_series.h"

#include "recordio/trim.h"
#include "ringmend/series_kinds.h"

namespace driver {

std::optional<std::vector<FileSeries>> read_file_series(const std::string& name, decadal::SeriesKind kind,
                                                        bool with_values, recordio::FileSystem& files,
                                                        Messages& messages, std::string_view no_series,
                                                        decadal::ReadListener* listener) {
  const ringmend::FileReading read = ringmend::read_through(files, name, ringmend::kind_of(kind), listener);
  for (const std::string& line : ringmend::said_of(read, no_series)) messages.say(name, line);
  if (!read.read_whole()) return std::nullopt;
  std::vector<FileSeries> series;
  for (const ringmend::Series& s : read.series) {
    FileSeries& kept = series.emplace_back();
    kept.id = std::string(recordio::trim_blanks(s.id));
    kept.first_year = s.first_year;
    // The count is kept even without with_values, since last_year() is worked out from it.
    kept.count = static_cast<int32_t>(s.values.size());
    if (with_values) kept.values.assign(s.values.begin(), s.values.end());
    kept.misreading = s.misreading;
  }
  return series;
}

}  // namespace driver

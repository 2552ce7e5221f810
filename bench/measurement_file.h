#pragma once
// The measurement series of a file, read by the decadal reader alone as a
// file's run reads them, with nothing written and nothing said: each with its
// identifier without blanks at either end, the year of its first value and
// its values. Nothing when the reading does not come to the end of the file
// (a limit stops it, or the failure report ends it).

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decadal/series_kind.h"
#include "decadal/series_slot.h"
#include "decadal/trrw.h"
#include "recordio/channels.h"
#include "recordio/console.h"
#include "recordio/file_system.h"
#include "recordio/fixed_text.h"
#include "recordio/trim.h"

namespace bench {

struct MeasurementSeries {
  std::string id;
  int32_t first_year = 0;
  std::vector<double> values;
};

// The console of the reading: what the reader says goes nowhere.
class Silence : public recordio::Terminal {
 public:
  void write(std::string_view) override {}
  bool read_line(std::string&) override { return false; }
};

inline std::optional<std::vector<MeasurementSeries>> read_measurements(const std::string& name,
                                                                       recordio::FileSystem& files) {
  constexpr int32_t kChannel = 13;
  Silence console;
  std::vector<MeasurementSeries> series;
  std::vector<float> values(decadal::kValueCapacity);
  std::vector<int32_t> depth(decadal::kValueCapacity);
  decadal::SeriesId id;
  decadal::SeriesId extid;
  int32_t first_year = 0, count = 0, nread = 0;
  try {
    recordio::Channels channels(console, files, recordio::FileNames::as_given);
    channels.open(kChannel, name, recordio::OpenStatus::old_file);
    decadal::Trrw trrw(channels);
    for (;;) {
      // Each series into a slot of its own, made blank, as a run's tables hand them out.
      id = extid = recordio::make_text<8>("");
      first_year = count = 0;
      trrw.trrw({id, first_year, count, values, depth, nread, extid}, kChannel,
                decadal::SeriesKind(decadal::SeriesKind::measurement).read_mode());
      if (nread <= 0) return series;
      const auto stored = static_cast<size_t>(std::clamp(count, int32_t{0}, decadal::kValueCapacity));
      series.push_back({std::string(recordio::trim_blanks(recordio::view(id))), first_year,
                        std::vector<double>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(stored))});
    }
  } catch (const recordio::RunEnd&) {
    return std::nullopt;
  }
}

}  // namespace bench

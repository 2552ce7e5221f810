#pragma once
// The master file of dating, read by the same file run as every FILE, under
// its own name: its series are kept (identifier, first year, values) and
// nothing is written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decadal/series_kind.h"
#include "driver/base/batch_messages.h"
#include "driver/run/file_series.h"
#include "recordio/file_system.h"

namespace driver {

struct MasterFile {
  std::string name;
  decadal::SeriesKind kind = decadal::SeriesKind::measurement;
  std::vector<FileSeries> series;
};

// Reads the master in the file `name` as series of `kind`. Nothing when it
// is missing, cannot be read, fails or holds no series; every problem is
// said under its name.
std::optional<MasterFile> read_master_file(const std::string& name, decadal::SeriesKind kind,
                                           recordio::FileSystem& files, Messages& messages);

}  // namespace driver

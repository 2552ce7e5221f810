#pragma once
// The series of a file, read by the library's reading of a FILE, under its
// own name, with nothing written: the master of dating, the series of a file
// counted before it is dated, and those of a file not read through.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dating/series_as_read.h"
#include "decadal/read_findings.h"
#include "decadal/series_kind.h"
#include "driver/base/batch_messages.h"
#include "recordio/file_system.h"
#include "recordio/year_arithmetic.h"
#include "ringmend/file_reading.h"

namespace driver {

// Which series, and where it lies in time.
struct SeriesExtent {
  std::string id;  // without blanks at either end
  int32_t first_year = 0;
  int32_t count = 0;

  int32_t last_year() const { return recordio::last_year_of(first_year, count); }
};

// Why the values of a series, as read, may not be those the file meant, and
// of the series a reader read last (see ringmend/file_reading.h).
using Misreading = dating::Misreading;
using ringmend::misreading_of;

struct FileSeries : SeriesExtent {
  std::vector<double> values;  // when asked for
  Misreading misreading = Misreading::none;
};

// Every series of the file `name` read as `kind`, with their values when
// `with_values`. Nothing when the file is missing, cannot be read, fails or
// holds no series (which `no_series` then says); every problem is said under
// its name, and `listener`, when lent, is told of what the reader finds.
std::optional<std::vector<FileSeries>> read_file_series(const std::string& name, decadal::SeriesKind kind,
                                                        bool with_values, recordio::FileSystem& files,
                                                        Messages& messages,
                                                        std::string_view no_series = "no series read",
                                                        decadal::ReadListener* listener = nullptr);

}  // namespace driver

#pragma once
// The series of a file, read by the same file run as every FILE of the
// command line, under its own name, with nothing written: the master of
// dating, and the series the page lists in its table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dating/series_as_read.h"
#include "decadal/read_findings.h"
#include "decadal/series_kind.h"
#include "decadal/trrw.h"
#include "driver/base/batch_messages.h"
#include "recordio/file_system.h"
#include "recordio/year_arithmetic.h"

namespace driver {

// Which series, and where it lies in time.
struct SeriesExtent {
  std::string id;  // without blanks at either end
  int32_t first_year = 0;
  int32_t count = 0;

  int32_t last_year() const { return recordio::last_year_of(first_year, count); }
};

// Why the values of a series, as read, may not be those the file meant.
using Misreading = dating::Misreading;

// Of the series `trrw` read last. Tabs come first: they move values to other
// years too, and so bring line years out of sequence.
Misreading misreading_of(const decadal::Trrw& trrw);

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

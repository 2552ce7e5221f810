/*
 * Reads the series of a master file as the one kind asked for, and gives either the whole master
 * or nothing when they cannot be read.
 */
#include "driver/dating/master_file.h"

namespace driver {

using namespace recordio;

namespace {

// Each message names the option for the other kind, since a wrong --master-kind can leave nothing
// to read.
std::string no_series_message(decadal::SeriesKind kind) {
  return kind == decadal::SeriesKind::chronology
             ? "no series read as a chronology (--master-kind rrw reads measurements)"
             : "no series read as measurements (--master-kind crn reads a chronology)";
}

}  // namespace

std::optional<MasterFile> read_master_file(const std::string& name, decadal::SeriesKind kind, FileSystem& files,
                                           Messages& messages) {
  MasterFile master{name, kind, {}};
  auto series = read_file_series(name, kind, true, files, messages, no_series_message(kind));
  if (!series) return std::nullopt;
  master.series = std::move(*series);
  return master;
}

}  // namespace driver

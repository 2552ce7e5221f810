#pragma once
// How each file of a batch run came out, as its report hears it when the
// file has ended: how it ended, what it wrote, and what the work found in it
// (the dating's verdicts, the check's findings by kind).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/against_master/report_context.h"
#include "driver/plan/run_plan.h"
#include "driver/run/series_store.h"

namespace driver {

struct BatchFileEnd;

// How a file of the run ended: every output written; refused, with nothing
// written, before its run (an output is another input) or by it (its input
// missing or unreadable, an output over its input, a year no file can hold);
// stopped by the reading; failed otherwise (no series, an output not written,
// a failure report). A file that is not written leaves every older output of
// its names as it was.
enum class FileEnd { written, refused, stopped, failed };

std::string_view file_end_words(FileEnd end);

// How a file whose run ended with `end` ended.
FileEnd file_end(const BatchFileEnd& end);

// What dating found in a file, when it wrote it.
struct DatedFile {
  int32_t dated = 0;                         // series with the verdict "dated"
  int32_t mended = 0;                        // series with mends proposed
  std::string placements;                    // the report's table of placements
  std::vector<PlacementRow> placement_rows;  // the same table, a row a series
};

// What checking a file found, when it was read.
struct CheckedFile {
  struct Count {
    std::string_view name;  // of the kind of finding
    bool changes_reading = false;
    size_t count = 0;
  };
  std::vector<Count> counts;     // the kinds found, in the order of the table of kinds
  bool changes_reading = false;  // a finding changes what is read
};

struct FileOutcome {
  const PlannedFile& file;
  FileEnd end = FileEnd::failed;
  std::vector<std::string> written;  // the outputs that took their names
  RunCounts counts;
  std::optional<DatedFile> dating;
  std::optional<CheckedFile> check = std::nullopt;
};

}  // namespace driver

#pragma once
// Everything a batch run tells of itself goes through this one seam: what is
// said about the run (the command line, the years table, the master), how
// far the reading of each file has come, and, for each file of the plan,
// what is said about it, what it shows on the standard output and how it
// ended. The lines
// of a file always name it, so that a report may hold them back and give
// them out in the order of the plan however the files are run. The console
// prints them as they come (ConsoleReport); the page keeps records.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/base/batch_messages.h"
#include "driver/against_master/dating_report.h"
#include "driver/plan/run_plan.h"
#include "driver/run/series_store.h"

namespace driver {

// How a file of the run ended: every output written; refused, with nothing
// written, before its run (an output is another input) or by it (its input
// missing or unreadable, an output over its input, a year no file can hold);
// stopped by the reading; failed otherwise (no series, an output not written,
// a failure report). A file that is not written leaves every older output of
// its names as it was.
enum class FileEnd { written, refused, stopped, failed };

std::string_view file_end_words(FileEnd end);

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
  std::vector<Count> counts;  // the kinds found, in the order of the table of kinds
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

class RunReport : public Messages {
 public:
  // The plan is made; no file has run.
  virtual void run_begun(const RunPlan&) {}
  // A message about `file`, said while it runs or when it is refused.
  virtual void file_said(const PlannedFile& file, std::string_view message) = 0;
  // Text of `file` for the standard output: the echo of its series.
  virtual void file_shown(const PlannedFile& file, std::string_view text) = 0;
  // How far the reading of `name` (a file of the plan, the years table, the
  // master) has come, told after every progress_step() bytes or more; never
  // when that is 0.
  virtual uint64_t progress_step() const { return 0; }
  virtual void read_progress(std::string_view /*name*/, uint64_t /*bytes_read*/) {}
  // How far the dating of `file` has come: `done` of its `total` series
  // placed, told after each one, when the report tells it (its series are
  // then counted before they are dated).
  virtual bool tells_series_progress() const { return false; }
  virtual void series_progress(const PlannedFile& /*file*/, int64_t /*done*/, int64_t /*total*/) {}
  // The file has ended; nothing more is said of it.
  virtual void file_ended(const FileOutcome& outcome) = 0;

  // Runs task k for every file k = 0 .. count - 1 of the plan, each told the
  // report that its file's lines go to. This one takes them in turn, on
  // itself; a report may take them on up to `jobs` threads (0: one a core)
  // as long as what it gives out stays in the order of the plan.
  using ReportedTask = std::function<void(size_t k, RunReport& file_report)>;
  virtual void run_files(size_t count, unsigned /*jobs*/, const ReportedTask& task) {
    for (size_t k = 0; k < count; ++k) task(k, *this);
  }
};

}  // namespace driver

#pragma once
// Everything a batch run tells of itself goes through this one seam: what is
// said about the run (the command line, the years table, the master), how
// far the reading of each file has come, and, for each file of the plan,
// what is said about it, what it shows on the standard output and how it
// ended. A report only hears: it is told of the files one after another, in
// the order of the plan, however the batch run takes them (see each_file.h).
// The console prints what it hears as it comes (ConsoleReport); the page
// keeps records.

#include <cstdint>
#include <string_view>

#include "driver/base/batch_messages.h"
#include "driver/batch/file_outcome.h"
#include "driver/plan/run_plan.h"

namespace driver {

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
  // when that is 0. It is told by the thread that reads, at once, not in the
  // order of the plan.
  virtual uint64_t progress_step() const { return 0; }
  virtual void read_progress(std::string_view /*name*/, uint64_t /*bytes_read*/) {}
  // How far the dating of `file` has come: `done` of its `total` series
  // placed, told after each one, when the report tells it (its series are
  // then counted before they are dated).
  virtual bool tells_series_progress() const { return false; }
  virtual void series_progress(const PlannedFile& /*file*/, int64_t /*done*/, int64_t /*total*/) {}
  // The file has ended; nothing more is said of it.
  virtual void file_ended(const FileOutcome& outcome) = 0;
};

}  // namespace driver

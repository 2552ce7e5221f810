#include "driver/batch/each_file.h"

namespace driver {

bool run_each_file(const RunPlan& plan, RunReport& report,
                   const std::function<FileOutcome(const PlannedFile&)>& run_file) {
  bool all_written = true;
  for (const PlannedFile& file : plan.files) {
    if (file.refused_output) {
      report.file_said(file, "its output " + *file.refused_output + " is also an input of this run; " + file.input +
                                 " not written");
      report.file_ended(FileOutcome{file, FileEnd::refused, {}, {}, {}});
      all_written = false;
      continue;
    }
    const FileOutcome outcome = run_file(file);
    report.file_ended(outcome);
    all_written = outcome.end == FileEnd::written && all_written;
  }
  return all_written;
}

FileEnd file_end(const BatchFileEnd& end) {
  if (end.succeeded) return FileEnd::written;
  switch (end.ending.how) {
    case RunEnding::refused:
      return FileEnd::refused;
    case RunEnding::stopped:
      return FileEnd::stopped;
    case RunEnding::completed:
    case RunEnding::failed:
      break;
  }
  return FileEnd::failed;
}

}  // namespace driver

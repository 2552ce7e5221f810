/*
 * Runs a given function on each file of a plan and gathers whether all succeeded. Files the plan
 * refuses are reported and ended without being run. Every task speaks through its own TaskReport,
 * which keeps the lines of files on different threads apart.
 */
#include "driver/batch/each_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "driver/batch/parallel_files.h"
#include "driver/batch/task_report.h"

namespace driver {

namespace {

// A file refused by the plan: named again, or an output of it another input.
bool refused(const RunPlan& plan, const PlannedFile& file, RunReport& report) {
  const std::string not_done = file.input + (plan.check ? " not read again" : " not written");
  if (file.same_as) {
    report.file_said(file, "it is the same file as " + *file.same_as + ", named before it in this run; " + not_done);
  } else if (file.refused_output) {
    const std::optional<std::string> unapplied = tables_not_applied(plan, file.input);
    report.file_said(file, "its output " + *file.refused_output + " is also an input of this run; " +
                               (unapplied ? *unapplied + "; " : "") + not_done);
  } else {
    return false;
  }
  // The end is told here, so run_each_file must not tell it again for a refused file.
  report.file_ended(FileOutcome{file, FileEnd::refused, {}, {}, {}});
  return true;
}

// Taking files in turn overrides the jobs asked for; 0 jobs means the default number.
unsigned file_jobs(const RunPlan& plan, FileTurns turns) {
  return turns == FileTurns::in_turn ? 1 : plan.jobs != 0 ? plan.jobs : default_jobs();
}

}  // namespace

// With 8 jobs and 3 files each file gets 2 threads; with 2 jobs and 10 files, 2 files run at once
// and each gets 1. The lower bound of 1 avoids dividing by zero for an empty plan.
unsigned series_jobs(const RunPlan& plan, FileTurns turns) {
  const unsigned jobs = std::min(file_jobs(plan, turns), kMostJobs);
  const auto files = static_cast<unsigned>(std::clamp<size_t>(plan.files.size(), 1, jobs));
  return std::max(jobs / files, 1u);
}

bool run_each_file(const RunPlan& plan, FileTurns turns, RunReport& report, const FileRunner& run_file) {
  const unsigned jobs = file_jobs(plan, turns);
  const std::vector<int> written = run_in_file_order(plan.files.size(), jobs, [&](size_t k, TaskOutput& output) {
    TaskReport file_report(report, output);
    const PlannedFile& file = plan.files[k];
    if (refused(plan, file, file_report)) return 0;
    const FileOutcome outcome = run_file(file, file_report);
    file_report.file_ended(outcome);
    return outcome.end == FileEnd::written ? 1 : 0;
  });
  // True for a plan without files, as std::all_of is for an empty range.
  return std::all_of(written.begin(), written.end(), [](int w) { return w != 0; });
}

}  // namespace driver

#pragma once
// The files of a batch run, in the order of the plan as far as anyone can
// see: a file that fails does not stop the others. The batch run takes them
// in turn, or on several threads with every file's report held until its
// turn; either way the run's report hears the same, in the same order.

#include <functional>

#include "driver/batch/run_report.h"
#include "driver/plan/run_plan.h"

namespace driver {

// How a batch run takes its files: in turn on the calling thread, or on the
// threads that --jobs asks for (one a core when it asks for none). Threads
// need files that several of them may reach at once, as the system's are.
enum class FileTurns { in_turn, on_threads };

// The threads that take the series of one file: the jobs of the run shared
// between the files taken at once. One when the files are taken in turn.
unsigned series_jobs(const RunPlan& plan, FileTurns turns);

// Runs `run_file` on every file of `plan`, taken as `turns` says, with the
// report the file's lines go to, and tells `report` how each ended; gives
// true when every one was written. A file that the plan refuses is not run.
using FileRunner = std::function<FileOutcome(const PlannedFile&, RunReport&)>;
bool run_each_file(const RunPlan& plan, FileTurns turns, RunReport& report, const FileRunner& run_file);

}  // namespace driver

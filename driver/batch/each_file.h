#pragma once
// The files of a batch run, in the order of the plan as far as anyone can
// see: a file that fails does not stop the others.

#include <functional>

#include "driver/batch/run_report.h"
#include "driver/plan/run_plan.h"

namespace driver {

// Runs `run_file` on every file of `plan`, as the report takes them (in
// turn, or on the plan's jobs), with the report the file's lines go to, and
// tells it how each ended; gives true when every one was written. A file
// that the plan refuses is not run.
using FileRunner = std::function<FileOutcome(const PlannedFile&, RunReport&)>;
bool run_each_file(const RunPlan& plan, RunReport& report, const FileRunner& run_file);

}  // namespace driver

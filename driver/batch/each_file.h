#pragma once
// The files of a batch run, one after another in the order of the plan: a
// file that fails does not stop the others.

#include <functional>

#include "driver/batch/run_report.h"
#include "driver/plan/run_plan.h"
#include "driver/run/batch_file.h"

namespace driver {

// Runs `run_file` on every file of `plan` in turn, and tells `report` how
// each ended; gives true when every one was written. A file that the plan
// refuses is not run.
bool run_each_file(const RunPlan& plan, RunReport& report,
                   const std::function<FileOutcome(const PlannedFile&)>& run_file);

// How a file whose run ended with `end` ended.
FileEnd file_end(const BatchFileEnd& end);

}  // namespace driver

#pragma once
// Batch use: each file of the plan is one file run, with its settings taken
// from the plan. A file that fails does not stop the others.

#include "driver/batch/each_file.h"
#include "driver/plan/run_plan.h"
#include "recordio/file_system.h"

namespace driver {

// Re-dates every file of `plan`, taken as `turns` says, tells `report` of
// each, and gives the exit status: 0 when every file was written, 1 when a
// file or the years table failed or a table identifier matched no series.
int run_batch(const RunPlan& plan, recordio::FileSystem& files, FileTurns turns, RunReport& report);

}  // namespace driver

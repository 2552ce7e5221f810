#pragma once
// Dating in batch use: the master is read once, then each file of the plan
// is one file run whose work dates its series against it. A master that
// fails stops everything before any file is written; a file that fails does
// not stop the others.

#include "driver/batch/each_file.h"
#include "driver/plan/run_plan.h"
#include "recordio/file_system.h"

namespace driver {

// Dates every file of `plan` (whose master is set), taken as `turns` says,
// and tells `report` of each; gives the exit status: 0 when every file was dated and written, 1
// when a file or the master failed.
int run_dating_batch(const RunPlan& plan, recordio::FileSystem& files, FileTurns turns, RunReport& report);

}  // namespace driver

#pragma once
// Checking in batch use: every file of the plan is read by the same file run
// that re-dating reads it with, nothing is written, and every finding of the
// reading goes to the standard output, a line each, then a line for the file
// that counts them by kind; the findings of all files may go to a table.

#include "driver/batch/each_file.h"
#include "driver/plan/run_plan.h"
#include "recordio/file_system.h"

namespace driver {

// Checks every file of `plan` (whose check is set), taken as `turns` says,
// and tells `report` of each; gives the exit status: 0 when no finding changes what is read, 1
// when one does in some file, a file is refused or the table is not written.
int run_check_batch(const RunPlan& plan, recordio::FileSystem& files, FileTurns turns, RunReport& report);

}  // namespace driver

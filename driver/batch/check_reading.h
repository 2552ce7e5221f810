#pragma once
// One file read for a check: by the same file run that re-dating reads it
// with, through files of which none can be written, every finding of the
// reader told as it comes and every line its console says held back.

#include <string>
#include <vector>

#include "decadal/read_findings.h"
#include "driver/plan/run_plan.h"
#include "driver/run/file_run.h"
#include "recordio/file_system.h"

namespace driver {

struct FileRead {
  RunEnding ending;
  RunCounts counts;
  std::vector<std::string> lines;  // said on its console
};

FileRead read_for_check(const PlannedFile& file, recordio::FileSystem& files, decadal::ReadListener& findings);

}  // namespace driver

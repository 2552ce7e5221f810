#pragma once
// One file read for a check: by the library's check of a file, through files
// of which none can be written, what the reading said held back.

#include "driver/plan/run_plan.h"
#include "recordio/file_system.h"
#include "ringmend/ringmend.h"

namespace driver {

ringmend::CheckedFile read_for_check(const PlannedFile& file, recordio::FileSystem& files);

}  // namespace driver

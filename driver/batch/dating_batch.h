#pragma once
// Dating in batch use: the master is read once, then each file named on the
// command line is one file run whose work dates its series against it. A
// master that fails stops everything before any file is written; a file that
// fails does not stop the others.

#include "driver/fronts/command_line.h"
#include "driver/dating/dated_file_listener.h"
#include "driver/base/standard_streams.h"
#include "recordio/file_system.h"

namespace driver {

// Dates every file of `options` (whose `dating` is set), tells `dated` of
// each one written, and gives the exit status (see run_command_line).
int run_dating_batch(const BatchOptions& options, recordio::FileSystem& files, const StandardStreams& streams,
                     const DatedFileListener& dated = {});

}  // namespace driver

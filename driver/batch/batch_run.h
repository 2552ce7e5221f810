#pragma once
// Batch use: each file named on the command line is one file run, with its
// settings taken from the command line. A file that fails does not stop the
// others.

#include "driver/fronts/command_line.h"
#include "driver/base/standard_streams.h"
#include "recordio/file_system.h"

namespace driver {

// Re-dates every file of `options` and gives the exit status (see
// run_command_line).
int run_batch(const BatchOptions& options, recordio::FileSystem& files, const StandardStreams& streams);

}  // namespace driver

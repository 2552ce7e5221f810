#pragma once
// Batch use from its arguments: they are read into options, the options into
// a plan, and the plan is run (re-dating or dating), every file's outcome
// told to a report. The help and the version are answered here.

#include <span>
#include <string_view>

#include "driver/base/standard_streams.h"
#include "driver/batch/each_file.h"
#include "recordio/file_system.h"

namespace driver {

// Runs the program on its arguments (the program's name left out): the help,
// the version, a usage error, or the files re-dated or dated. Gives the exit
// status: 0 when every file was written, 1 when a file, the years table or
// the master failed or a table identifier matched no series, 2 for a wrong
// command line. Every file is reached through `files`; what the run says and
// how each file ends is told to `report`, and the help and the version go to
// the standard output of `streams`. The files are taken as `turns` says.
int run_command_line(std::span<const std::string_view> arguments, recordio::FileSystem& files,
                     const StandardStreams& streams, RunReport& report, FileTurns turns = FileTurns::in_turn);

// The same on the console: the report is the console's.
int run_command_line(std::span<const std::string_view> arguments, recordio::FileSystem& files,
                     const StandardStreams& streams);

}  // namespace driver

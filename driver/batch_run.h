#pragma once
// Batch use: each file named on the command line is one run of the same
// reader, edit, writer and report as the dialogue, with its answers taken
// from the command line. A file that fails does not stop the others.

#include <span>
#include <string_view>

#include "driver/command_line.h"
#include "recordio/file_system.h"

namespace driver {

// Runs the program on its arguments (the program's name left out) and gives
// its exit status: 0 when every file was written, 1 when a file or the years
// table failed or a table identifier matched no series, 2 for a wrong
// command line. Every file, the years table among them, is reached through
// `files`.
int run_command_line(std::span<const std::string_view> arguments, recordio::FileSystem& files);

int run_batch(const BatchOptions& options, recordio::FileSystem& files);

}  // namespace driver

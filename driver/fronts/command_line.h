#pragma once
// The command line of batch use, read into its options and nothing more:
// what is done with them is the batch command's.

#include <span>
#include <string>
#include <string_view>

#include "driver/plan/batch_options.h"

namespace driver {

struct CommandLine {
  enum class Action { run, help, version, usage_error };
  Action action = Action::run;
  BatchOptions options;
  std::string error;  // for a usage error: what is wrong, in one line
};

// Reads the arguments after the program's name.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

}  // namespace driver

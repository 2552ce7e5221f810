// Ringmend: gives every series of a decadal tree-ring file a new last year of
// measure. Started without arguments it asks everything it needs on the
// console; with arguments it re-dates the files they name (batch use).
#include <cstdio>
#include <string_view>
#include <vector>

#include "driver/command_line.h"
#include "driver/dialogue_run.h"

int main(int argc, char** argv) {
  const auto files = recordio::make_system_file_system();
  if (argc <= 1) {
    const auto terminal = recordio::make_standard_terminal();
    return driver::run_dialogue(*terminal, *files, recordio::system_console_window());
  }
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  driver::FileStream out(stdout);
  driver::FileStream err(stderr);
  return driver::run_command_line(arguments, *files, {out, err});
}

// Ringmend: gives every series of a decadal tree-ring file a new last year of
// measure. Started without arguments it asks everything it needs on the
// console; with arguments it re-dates the files they name (batch use).
#include <string_view>
#include <vector>

#include "driver/batch_run.h"
#include "driver/run_driver.h"

int main(int argc, char** argv) {
  const auto files = recordio::make_system_file_system();
  if (argc <= 1) {
    const auto terminal = recordio::make_standard_terminal();
    return driver::run_ringmend(*terminal, *files, recordio::system_console_window());
  }
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return driver::run_command_line(arguments, *files);
}

// Ringmend: gives every series of a decadal tree-ring file a new last year of
// measure. It takes no arguments: everything it needs is asked on the console.
#include "driver/run_driver.h"

int main() {
  const auto terminal = recordio::make_standard_terminal();
  const auto files = recordio::make_system_file_system();
  return driver::run_ringmend(*terminal, *files, recordio::system_console_window());
}

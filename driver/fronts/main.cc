// Ringmend: gives every series of a decadal tree-ring file a new last year of
// measure. Started without arguments it asks everything it needs on the
// console; with arguments it re-dates the files they name (batch use).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batch/console_report.h"
#include "driver/fronts/batch_command.h"
#include "driver/fronts/dialogue_run.h"
#include "recordio/interrupt_cleanup.h"

#ifdef _WIN32
#include "recordio/utf16_text.h"
#endif

namespace {

int run(const std::vector<std::string>& arguments) {
  const auto files = recordio::make_system_file_system();
  if (arguments.empty()) {
    const auto terminal = recordio::make_standard_terminal();
    return driver::run_dialogue(*terminal, *files, recordio::system_console_window());
  }
  // Batch outputs are written to new files first; an interrupt removes them.
  recordio::clean_up_on_interrupt();
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  driver::FileStream out(stdout);
  driver::FileStream err(stderr);
  // The files are taken on every core; the report hears their lines in order.
  driver::ConsoleReport report({out, err});
  return driver::run_command_line(views, *files, {out, err}, report, driver::FileTurns::on_threads);
}

}  // namespace

#ifdef _WIN32
// The command line as Unicode, handed on in UTF-8: the narrow one holds only
// what the system's code page can show, and puts a look-alike for the rest.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int k = 1; k < argc; ++k) {
    const std::wstring_view argument = argv[k];
    arguments.push_back(recordio::utf8_from_utf16(std::u16string(argument.begin(), argument.end())));
  }
  return run(arguments);
}
#else
int main(int argc, char** argv) { return run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif

#include "recordio/console_window.h"

#include "recordio/windows_api.h"

namespace recordio {

namespace {

class SharedConsole : public ConsoleWindow {
 public:
  bool own_window() const override { return false; }
};

#ifdef _WIN32
class WindowsConsole : public ConsoleWindow {
 public:
  bool own_window() const override {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) != 1) return false;
    // Answers that come from a file or a pipe mean nobody sits at the window.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  }
};
#endif

}  // namespace

const ConsoleWindow& shared_console() {
  static const SharedConsole console;
  return console;
}

const ConsoleWindow& system_console_window() {
#ifdef _WIN32
  static const WindowsConsole console;
  return console;
#else
  return shared_console();
#endif
}

}  // namespace recordio

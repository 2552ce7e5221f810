#pragma once
// Whether the console is a window of the program's own. Started by a double
// click, the program gets a console window that closes with it; the end of the
// run then waits for Return, so that the transcript stays in sight. Started
// from a terminal, or with its input redirected, it ends at once.

namespace recordio {

class ConsoleWindow {
 public:
  virtual ~ConsoleWindow() = default;
  virtual bool own_window() const = 0;
};

// The system's console. On Windows it is the program's own window when the
// program is the only process attached to it and reads its answers from it;
// elsewhere it never is.
const ConsoleWindow& system_console_window();

// A console that is never a window of the program's own.
const ConsoleWindow& shared_console();

}  // namespace recordio

/*
 * Puts each message together as one whole line before writing it, and flushes at once so that it
 * does not wait in a buffer.
 */
#include "driver/base/batch_messages.h"

namespace driver {

void BatchMessages::say(std::string_view subject, std::string_view message) {
  std::string line = "ringmend: ";
  line.append(subject).append(": ").append(message).append("\n");
  errors_.write(line);
  errors_.flush();
}

void BatchMessages::say(std::string_view message) {
  std::string line = "ringmend: ";
  line.append(message).append("\n");
  errors_.write(line);
  errors_.flush();
}

void FileConsole::say(std::string_view message) {
  // Ends what the run left unfinished, so it comes out first.
  end_line();
  messages_.say(file_, message);
}

}  // namespace driver

/*
 * Writes each message as one prefixed line, flushed at once, and cuts the text a run shows into
 * such messages. FileConsole gathers text in line_ until a newline, a message of the batch or its
 * own destruction ends the line.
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

void FileConsole::write(std::string_view text) {
  for (;;) {
    const size_t end = text.find('\n');
    // Without a newline the whole rest is kept for later calls: "ab" and then "c\n" give one
    // message, "abc".
    line_.append(text.substr(0, end));
    if (end == std::string_view::npos) return;
    end_line();
    text.remove_prefix(end + 1);
  }
}

void FileConsole::say(std::string_view message) {
  // Sends a half-finished line first, keeping the order.
  end_line();
  messages_.say(file_, message);
}

// Lines of blanks carry nothing here; the text starts at its first character.
void FileConsole::end_line() {
  const size_t first = line_.find_first_not_of(' ');
  if (first != std::string::npos) messages_.say(file_, std::string_view(line_).substr(first));
  line_.clear();
}

}  // namespace driver

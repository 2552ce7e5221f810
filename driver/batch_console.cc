/*
 * Gathers text into whole lines and writes each one to the stream behind the file's prefix,
 * flushed at once. An unfinished line waits in line_ until a newline, a say() or the destructor
 * ends it.
 */
#include "driver/batch_console.h"

namespace driver {

FileMessages::FileMessages(std::string_view file, std::FILE* stream)
    : prefix_("ringmend: " + std::string(file) + ": "), stream_(stream) {}

FileMessages::~FileMessages() { end_line(); }

void FileMessages::write(std::string_view text) {
  for (;;) {
    const size_t end = text.find('\n');
    line_.append(text.substr(0, end));
    if (end == std::string_view::npos) return;
    end_line();
    text.remove_prefix(end + 1);
  }
}

void FileMessages::say(std::string_view message) {
  // A half-written line is ended first, so that the message starts on its own line.
  end_line();
  write(message);
  end_line();
}

// Lines of blanks carry nothing here; the text starts at its first character.
void FileMessages::end_line() {
  const size_t first = line_.find_first_not_of(' ');
  if (first != std::string::npos) {
    const std::string shown = prefix_ + line_.substr(first) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stream_);
    std::fflush(stream_);
    ++lines_shown_;
  }
  line_.clear();
}

}  // namespace driver

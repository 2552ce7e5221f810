#include "ringmend/console_lines.h"

namespace ringmend {

void ConsoleLines::write(std::string_view text) {
  for (;;) {
    const size_t end = text.find('\n');
    line_.append(text.substr(0, end));
    if (end == std::string_view::npos) return;
    end_line();
    text.remove_prefix(end + 1);
  }
}

// Lines of blanks carry nothing here; the text starts at its first character.
void ConsoleLines::end_line() {
  const size_t first = line_.find_first_not_of(' ');
  if (first != std::string::npos) line(std::string_view(line_).substr(first));
  line_.clear();
}

}  // namespace ringmend

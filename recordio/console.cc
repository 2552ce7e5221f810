/*
 * Moves lines between the terminal and its callers, and tracks whether a prompt is open or an
 * answer came last.
 */
#include "recordio/console.h"

#include <algorithm>

namespace recordio {

Result ConsoleChannel::next_line(std::string_view& line) {
  terminal_.flush();
  if (!terminal_.read_line(typed_)) return Result::end_of_file();
  typed_.erase(std::remove(typed_.begin(), typed_.end(), '\r'), typed_.end());
  // The view holds only until the next read refills typed_.
  line = typed_;
  answered_last_ = true;
  return Result::completed();
}

Result ConsoleChannel::put_line(std::string_view text, bool end_line) {
  terminal_.write(text);
  if (end_line) terminal_.write("\n");
  open_ = !end_line;
  answered_last_ = false;
  return Result::completed();
}

}  // namespace recordio

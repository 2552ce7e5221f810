#pragma once
// The two ends a record statement talks to: a source of input lines and a
// sink for output lines. Channels and text records are both.

#include <string_view>

#include "recordio/statement_outcome.h"

namespace recordio {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // Takes the next line, without its line end. The view stays valid until the
  // next call. At the end of the source the outcome is end of file.
  virtual Result next_line(std::string_view& line) = 0;
};

class LineSink {
 public:
  virtual ~LineSink() = default;
  // Hands over the text of one line. When the sink's last line was left open,
  // the text continues it. With `end_line` false the line is left open (a
  // prompt), so that what comes next continues it.
  virtual Result put_line(std::string_view text, bool end_line) = 0;
};

}  // namespace recordio

#pragma once
// The console: typed lines in, transcript lines out.

#include <memory>
#include <string>
#include <string_view>

#include "recordio/line_channel.h"
#include "recordio/text_sink.h"

namespace recordio {

// What the console channel needs of a terminal: text out, typed lines in;
// tests stand in with strings.
class Terminal : public TextSink {
 public:
  // Takes one typed line without its line feed; false at the end of input.
  virtual bool read_line(std::string& line) = 0;
};

// Standard input and standard output (standard_terminal.cc, linked only
// into the program).
std::unique_ptr<Terminal> make_standard_terminal();

// The console channel: a written line is added to the transcript, a prompt
// leaves its line open for the answer; output is flushed before every read,
// and carriage returns are dropped from typed lines.
class ConsoleChannel : public Channel {
 public:
  explicit ConsoleChannel(Terminal& terminal) : terminal_(terminal) {}

  Result next_line(std::string_view& line) override;
  Result put_line(std::string_view text, bool end_line) override;
  Result close() override {
    terminal_.flush();
    return Result::completed();
  }
  // True while the last line written was left open by a prompt.
  bool line_open() const { return open_; }
  // True when a typed line was the last thing on the console: nothing has
  // been shown since the user pressed Return.
  bool answered_last() const { return answered_last_; }

 private:
  Terminal& terminal_;
  std::string typed_;
  bool open_ = false;
  bool answered_last_ = false;
};

}  // namespace recordio

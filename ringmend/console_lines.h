#pragma once
// The console of a run that nobody watches: what the run shows (a series
// dropped, a block that fails, scaling, a stop, the failure report) is taken
// a line at a time, each from its first character, lines of blanks left out.
// Nothing is ever typed: every console read meets the end of the input, so
// that no run can wait for an answer.

#include <string>
#include <string_view>
#include <vector>

#include "recordio/console.h"

namespace ringmend {

class ConsoleLines : public recordio::Terminal {
 public:
  ConsoleLines() = default;
  ConsoleLines(const ConsoleLines&) = delete;
  ConsoleLines& operator=(const ConsoleLines&) = delete;

  void write(std::string_view text) override;
  bool read_line(std::string&) override { return false; }

 protected:
  // Each line shown, when it ends; a derived console's destructor calls
  // end_line() for a last line left open.
  virtual void line(std::string_view text) = 0;
  void end_line();

 private:
  std::string line_;
};

// The lines kept, in order.
class HeldLines : public ConsoleLines {
 public:
  ~HeldLines() override { end_line(); }
  // A line of the run's own about what it reads, after what it showed.
  void say(std::string_view text) {
    end_line();
    lines_.emplace_back(text);
  }
  // Every line shown so far, the one still open too.
  std::vector<std::string> take() {
    end_line();
    return std::move(lines_);
  }

 private:
  void line(std::string_view text) override { lines_.emplace_back(text); }
  std::vector<std::string> lines_;
};

}  // namespace ringmend

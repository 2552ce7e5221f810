#pragma once
// A terminal on strings: typed lines come from a script, the transcript
// collects in a string.

#include <deque>
#include <string>
#include <string_view>

#include "recordio/console.h"

namespace testing_support {

class StringTerminal : public recordio::Terminal {
 public:
  explicit StringTerminal(std::deque<std::string> typed = {}) : typed_(std::move(typed)) {}
  void write(std::string_view text) override { transcript += text; }
  bool read_line(std::string& line) override {
    if (typed_.empty()) return false;
    line = typed_.front();
    typed_.pop_front();
    return true;
  }
  size_t typed_left() const { return typed_.size(); }
  std::string transcript;

 private:
  std::deque<std::string> typed_;
};

}  // namespace testing_support

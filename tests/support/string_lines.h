#pragma once
// A line source on a list of strings, counting the lines taken.

#include <string>
#include <string_view>
#include <vector>

#include "recordio/line_io.h"

namespace testing_support {

class StringLines : public recordio::LineSource {
 public:
  explicit StringLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  recordio::Result next_line(std::string_view& line) override {
    if (next_ >= lines_.size()) return recordio::Result::end_of_file();
    line = lines_[next_++];
    return recordio::Result::completed();
  }
  size_t taken() const { return next_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

}  // namespace testing_support

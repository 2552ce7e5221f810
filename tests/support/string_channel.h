#pragma once
// A channel on strings: input lines split by the file rules from a text, and
// output lines collected with CR LF ends, as a file would hold them.

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "recordio/channel.h"
#include "recordio/line_splitter.h"

namespace testing_support {

// Bytes from a string; with a `step`, a few at a time, so that line ends
// fall across reads.
class StringBytes : public recordio::ByteSource {
 public:
  explicit StringBytes(std::string bytes, size_t step = std::numeric_limits<size_t>::max())
      : bytes_(std::move(bytes)), step_(step) {}
  size_t read(char* buffer, size_t size, std::string&) override {
    const size_t n = std::min({size, step_, bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, n, buffer);
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  size_t step_;
  size_t at_ = 0;
};

class StringChannel : public recordio::Channel {
 public:
  // `written` receives what is written to the channel; it must outlive it.
  StringChannel(std::string input, std::string& written)
      : bytes_(std::move(input)), lines_(bytes_), written_(written) {}

  recordio::Result next_line(std::string_view& line) override { return lines_.next_line(line); }
  recordio::Result step_back() override {
    lines_.step_back();
    return recordio::Result::completed();
  }
  recordio::Result put_line(std::string_view text, bool end_line) override {
    written_ += text;
    if (end_line) written_ += "\r\n";
    return recordio::Result::completed();
  }

 private:
  StringBytes bytes_;
  recordio::LineSplitter lines_;
  std::string& written_;
};

inline std::unique_ptr<StringChannel> make_string_channel(std::string input, std::string& written) {
  return std::make_unique<StringChannel>(std::move(input), written);
}

}  // namespace testing_support

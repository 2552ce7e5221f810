#pragma once
// A channel on strings: input lines split by the file rules from a text, and
// output lines collected with CR LF ends, as a file would hold them.

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "recordio/line_channel.h"
#include "recordio/line_splitter.h"

namespace testing_support {

// The bytes of a string; with a `step`, a few at a time, so that line ends
// fall across reads. With a `read_error` text they do not end: the read after
// the last byte fails with that text, as a failing disk would.
class StringBytes : public recordio::ByteSource {
 public:
  explicit StringBytes(std::string bytes, size_t step = std::numeric_limits<size_t>::max(), std::string read_error = {})
      : bytes_(std::move(bytes)), step_(step), read_error_(std::move(read_error)) {}
  size_t read(char* buffer, size_t size, std::string& error) override {
    const size_t n = std::min({size, step_, bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, n, buffer);
    at_ += n;
    if (n == 0 && !read_error_.empty()) error = read_error_;
    return n;
  }

 private:
  std::string bytes_;
  size_t step_;
  std::string read_error_;
  size_t at_ = 0;
};

class StringChannel : public recordio::Channel {
 public:
  // `written` receives what is written to the channel; it must outlive it.
  StringChannel(std::string input, std::string& written, std::string read_error = {})
      : bytes_(std::move(input), std::numeric_limits<size_t>::max(), std::move(read_error)),
        lines_(bytes_),
        written_(written) {}

  recordio::Result next_line(std::string_view& line) override { return lines_.next_line(line); }
  recordio::Result step_back() override {
    lines_.step_back();
    return recordio::Result::completed();
  }
  const recordio::LineFacts* line_facts() const override { return &lines_.facts(); }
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

// A channel whose input fails with the system's `read_error` after its bytes.
inline std::unique_ptr<StringChannel> make_failing_channel(std::string input, std::string read_error,
                                                           std::string& written) {
  return std::make_unique<StringChannel>(std::move(input), written, std::move(read_error));
}

}  // namespace testing_support

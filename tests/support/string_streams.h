#pragma once
// Standard output and standard error of a batch run, collected in strings.

#include <optional>
#include <string>
#include <string_view>

#include "driver/base/standard_streams.h"

namespace testing_support {

class StringStream : public driver::TextStream {
 public:
  void write(std::string_view text) override {
    if (!failure_) text_ += text;
  }
  std::optional<std::string> failure() const override { return failure_; }
  const std::string& text() const { return text_; }
  // Every write from now on fails with `message`, as on a full disk.
  void fail_with(std::string message) { failure_ = std::move(message); }

 private:
  std::string text_;
  std::optional<std::string> failure_;
};

struct StringStreams {
  StringStream out;
  StringStream err;
  driver::StandardStreams streams() { return {out, err}; }
};

}  // namespace testing_support

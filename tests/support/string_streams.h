#pragma once
// Standard output and standard error of a batch run, collected in strings.

#include <string>
#include <string_view>

#include "driver/standard_streams.h"

namespace testing_support {

class StringStream : public driver::TextStream {
 public:
  void write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

struct StringStreams {
  StringStream out;
  StringStream err;
  driver::StandardStreams streams() { return {out, err}; }
};

}  // namespace testing_support

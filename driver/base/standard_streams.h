#pragma once
// Standard output and standard error, as batch use writes to them: through
// this small seam, as files go through the file system, so that tests can
// stand in with strings.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "recordio/text_sink.h"

namespace driver {

class TextStream : public recordio::TextSink {
 public:
  // What went wrong with the stream since it was made, if anything: the
  // system's text.
  virtual std::optional<std::string> failure() const { return std::nullopt; }
};

struct StandardStreams {
  TextStream& out;
  TextStream& err;
};

// A stream of the C library, such as stdout.
class FileStream : public TextStream {
 public:
  explicit FileStream(std::FILE* file) : file_(file) {}
  void write(std::string_view text) override;
  void flush() override;
  std::optional<std::string> failure() const override { return failure_; }

 private:
  void check(bool ok);

  std::FILE* file_;
  std::optional<std::string> failure_;
};

}  // namespace driver

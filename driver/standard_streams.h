#pragma once
// Standard output and standard error, as batch use writes to them: through
// this small seam, as files go through the file system, so that tests can
// stand in with strings.

#include <cstdio>
#include <string_view>

namespace driver {

class TextStream {
 public:
  virtual ~TextStream() = default;
  virtual void write(std::string_view text) = 0;
  virtual void flush() {}
};

struct StandardStreams {
  TextStream& out;
  TextStream& err;
};

// A stream of the C library, such as stdout.
class FileStream : public TextStream {
 public:
  explicit FileStream(std::FILE* file) : file_(file) {}
  void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), file_); }
  void flush() override { std::fflush(file_); }

 private:
  std::FILE* file_;
};

}  // namespace driver

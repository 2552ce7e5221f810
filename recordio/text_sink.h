#pragma once
// Where text goes a piece at a time: a terminal, a standard stream, or a
// string in a test.

#include <string_view>

namespace recordio {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view text) = 0;
  virtual void flush() {}
};

}  // namespace recordio

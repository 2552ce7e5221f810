#pragma once
// A channel: a line-oriented text stream, the console or a file, named by a
// number. Each kind supports what it can; the rest fails as a channel would.

#include <string_view>

#include "recordio/line_facts.h"
#include "recordio/line_io.h"

namespace recordio {

inline constexpr std::string_view kNotOpenForRead = "File not open for read";
inline constexpr std::string_view kNotOpenForWrite = "File not open for write";

class Channel : public LineSource, public LineSink {
 public:
  Result next_line(std::string_view&) override { return Result::failure(kNotOpenForRead); }
  Result put_line(std::string_view, bool) override { return Result::failure(kNotOpenForWrite); }
  // Moves back to the start of the line read last.
  virtual Result step_back() { return Result::completed(); }
  // What was seen of the line read last, where the channel knows it.
  virtual const LineFacts* line_facts() const { return nullptr; }
  // Writes out what is pending and releases the stream.
  virtual Result close() { return Result::completed(); }
};

}  // namespace recordio

#pragma once
// A text held in memory that a layout writes as one line.

#include <span>
#include <string_view>

#include "recordio/line_io.h"

namespace recordio {

class TextRecord : public LineSink {
 public:
  explicit TextRecord(std::span<char> text) : text_(text) {}

  // Writing fills the text from its start and blanks the rest; a line longer
  // than the text, or a second line, fails.
  Result put_line(std::string_view line, bool end_line) override;

 private:
  std::span<char> text_;
  bool written_ = false;
};

inline constexpr std::string_view kRecordTooLong = "Attempt to write a record longer than specified record length";
inline constexpr std::string_view kPastEndOfRecord = "Attempt to write past end of internal file";

}  // namespace recordio

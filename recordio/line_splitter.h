#pragma once
// Splits the bytes of an input file into lines: a line feed ends a line, and
// so does a carriage return that is not followed by another or by a line
// feed (old Macintosh files); other carriage returns are dropped. Tabs become
// blanks up to the next stop of 8 columns, a UTF-8 byte-order mark at the very
// start is dropped, and a last line without a line end is a line. A line is
// always taken whole, but only its first kMaxLineKept characters are kept:
// no field reaches further, and a file of one endless line must not take all
// memory. The columns past them read as blanks. A line that needs no change
// (it ends in a line feed, or a carriage return and line feed, within one
// read and holds no tab) is handed out where it lies in the read buffer.

#include <cstddef>
#include <string>
#include <string_view>

#include "recordio/line_facts.h"
#include "recordio/statement_outcome.h"

namespace recordio {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `size` bytes and returns how many; 0 at the end. A read error
  // returns 0 and sets `error` to the system's text.
  virtual size_t read(char* buffer, size_t size, std::string& error) = 0;
};

inline constexpr size_t kMaxLineKept = size_t{1} << 20;

class LineSplitter {
 public:
  explicit LineSplitter(ByteSource& bytes) : bytes_(bytes) {}

  Result next_line(std::string_view& line);
  // The next call gives the line read last once more.
  void step_back() { replay_ = have_line_; }
  // What was seen of the line handed out last.
  const LineFacts& facts() const { return facts_; }

 private:
  bool fill();                             // false at the end of the bytes or on an error
  void keep(const char* bytes, size_t n);  // adds to the gathered line, up to its limit
  void drop_byte_order_mark();
  void begin_line();  // the facts of a new line, before its first byte
  void expand_tab();  // a tab met in the line being gathered

  ByteSource& bytes_;
  static constexpr size_t kChunk = 1 << 16;
  std::string buffer_ = std::string(kChunk, '\0');
  size_t begin_ = 0;
  size_t end_ = 0;
  bool at_start_ = true;
  bool exhausted_ = false;
  std::string error_;
  std::string line_;       // a line gathered from pieces
  std::string_view last_;  // the line handed out last
  bool have_line_ = false;
  bool replay_ = false;
  LineFacts facts_;
};

}  // namespace recordio

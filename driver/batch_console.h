#pragma once
// The console of a run in batch use. What the run shows while it reads and
// writes (a series dropped, a block that fails, scaling, a stop, the failure
// report) goes to standard error, a line at a time, each line beginning with
// "ringmend: FILE: ". Nothing is ever typed: every console read meets the end
// of the input, so that no run can wait for an answer.

#include <cstdio>
#include <string>
#include <string_view>

#include "recordio/console.h"

namespace driver {

class FileMessages : public recordio::Terminal {
 public:
  explicit FileMessages(std::string_view file, std::FILE* stream = stderr);
  ~FileMessages() override;
  FileMessages(const FileMessages&) = delete;
  FileMessages& operator=(const FileMessages&) = delete;

  void write(std::string_view text) override;
  bool read_line(std::string&) override { return false; }

  // A message of the batch itself about this file.
  void say(std::string_view message);
  // Lines shown so far.
  int lines_shown() const { return lines_shown_; }

 private:
  void end_line();

  std::string prefix_;
  std::FILE* stream_;
  std::string line_;
  int lines_shown_ = 0;
};

// The echo lines of every series, when they are asked for: on standard
// output.
class EchoLines : public recordio::Terminal {
 public:
  explicit EchoLines(std::FILE* stream) : stream_(stream) {}
  void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stream_); }
  bool read_line(std::string&) override { return false; }
  void flush() override { std::fflush(stream_); }

 private:
  std::FILE* stream_;
};

}  // namespace driver

#pragma once
// What batch use says on standard error, always one way: a line
// "ringmend: SUBJECT: message", the subject being the file it is about, or
// none for the command line itself.

#include <string>
#include <string_view>

#include "driver/base/standard_streams.h"
#include "recordio/console.h"

namespace driver {

// What is said, a message at a time, about a subject (a file, the years
// table, the master) or about the run itself.
class Messages {
 public:
  virtual ~Messages() = default;
  virtual void say(std::string_view subject, std::string_view message) = 0;
  virtual void say(std::string_view message) = 0;
};

// Messages that go nowhere: for a reading of which only the series count.
class NoMessages : public Messages {
 public:
  void say(std::string_view, std::string_view) override {}
  void say(std::string_view) override {}
};

class BatchMessages : public Messages {
 public:
  explicit BatchMessages(TextStream& errors) : errors_(errors) {}
  void say(std::string_view subject, std::string_view message) override;
  void say(std::string_view message) override;

 private:
  TextStream& errors_;
};

// The console of one file's run in batch use: what the run shows while it
// reads and writes (a series dropped, a block that fails, scaling, a stop,
// the failure report) goes to the messages a line at a time, under the file's
// name. Nothing is ever typed: every console read meets the end of the input,
// so that no run can wait for an answer.
class FileConsole : public recordio::Terminal {
 public:
  FileConsole(Messages& messages, std::string_view file) : messages_(messages), file_(file) {}
  ~FileConsole() override { end_line(); }
  FileConsole(const FileConsole&) = delete;
  FileConsole& operator=(const FileConsole&) = delete;

  void write(std::string_view text) override;
  bool read_line(std::string&) override { return false; }

  // A message of the batch itself about this file, after what the run showed.
  void say(std::string_view message);

 private:
  void end_line();

  Messages& messages_;
  std::string file_;
  std::string line_;
};

}  // namespace driver

#pragma once
// What batch use says on standard error, always one way: a line
// "ringmend: SUBJECT: message", the subject being the file it is about, or
// none for the command line itself.

#include <string>
#include <string_view>

#include "driver/base/standard_streams.h"
#include "ringmend/console_lines.h"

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

// The console of one file's run in batch use: what the run shows goes to the
// messages a line at a time, under the file's name (see ConsoleLines).
class FileConsole : public ringmend::ConsoleLines {
 public:
  FileConsole(Messages& messages, std::string_view file) : messages_(messages), file_(file) {}
  ~FileConsole() override { end_line(); }

  // A message of the batch itself about this file, after what the run showed.
  void say(std::string_view message);

 private:
  void line(std::string_view text) override { messages_.say(file_, text); }

  Messages& messages_;
  std::string file_;
};

}  // namespace driver

#pragma once
// The lines of one file's run on their way to the run's report: what its
// console says, and the echo of its series.

#include <string>
#include <string_view>

#include "driver/batch/run_report.h"
#include "recordio/console.h"

namespace driver {

// Messages said under the file's name, told to the report as the file's.
class FileMessages : public Messages {
 public:
  FileMessages(RunReport& report, const PlannedFile& file) : report_(report), file_(file) {}
  void say(std::string_view, std::string_view message) override { report_.file_said(file_, message); }
  void say(std::string_view message) override { report_.file_said(file_, message); }

 private:
  RunReport& report_;
  const PlannedFile& file_;
};

// The echo lines of every series, when they are asked for.
class EchoLines : public recordio::Terminal {
 public:
  EchoLines(RunReport& report, const PlannedFile& file) : report_(report), file_(file) {}
  void write(std::string_view text) override { report_.file_shown(file_, text); }
  bool read_line(std::string&) override { return false; }

 private:
  RunReport& report_;
  const PlannedFile& file_;
};

}  // namespace driver

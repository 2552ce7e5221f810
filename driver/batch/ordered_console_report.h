#pragma once
// The console's report of a run that takes its files on several threads:
// each file's lines go to streams of its own, held back until every earlier
// file has shown all of its own, so that standard output and standard error
// read byte for byte as when the files are taken in turn.

#include "driver/batch/console_report.h"

namespace driver {

class OrderedConsoleReport : public ConsoleReport {
 public:
  explicit OrderedConsoleReport(const StandardStreams& streams) : ConsoleReport(streams), streams_(streams) {}

  void run_begun(const RunPlan& plan) override;
  void run_files(size_t count, unsigned jobs, const ReportedTask& task) override;

 private:
  StandardStreams streams_;
  const RunPlan* plan_ = nullptr;
};

}  // namespace driver

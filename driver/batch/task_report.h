#pragma once
// The report that one file's task of a batch run tells: everything it hears
// becomes a deed of the task, done on the run's own report when the file's
// turn has come, so that the run's report hears the files one after another,
// in the order of the plan, however many threads take them.

#include <cstdint>
#include <string_view>

#include "driver/batch/parallel_files.h"
#include "driver/batch/run_report.h"

namespace driver {

class TaskReport : public RunReport {
 public:
  TaskReport(RunReport& report, TaskOutput& output) : report_(report), output_(output) {}

  void say(std::string_view subject, std::string_view message) override;
  void say(std::string_view message) override;
  void run_begun(const RunPlan& plan) override;
  void file_said(const PlannedFile& file, std::string_view message) override;
  void file_shown(const PlannedFile& file, std::string_view text) override;
  uint64_t progress_step() const override { return report_.progress_step(); }
  void read_progress(std::string_view name, uint64_t bytes_read) override;
  bool tells_series_progress() const override { return report_.tells_series_progress(); }
  void series_progress(const PlannedFile& file, int64_t done, int64_t total) override;
  void file_ended(const FileOutcome& outcome) override;

 private:
  RunReport& report_;
  TaskOutput& output_;
};

}  // namespace driver

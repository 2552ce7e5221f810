#pragma once
// The report of a batch run on the console: messages on standard error as
// "ringmend: SUBJECT: message", the echo and a summary line of every file
// written (or checked) on standard output, unless quiet.

#include "driver/base/batch_messages.h"
#include "driver/base/standard_streams.h"
#include "driver/batch/run_report.h"

namespace driver {

class ConsoleReport : public RunReport {
 public:
  explicit ConsoleReport(const StandardStreams& streams) : streams_(streams), messages_(streams.err) {}

  void say(std::string_view subject, std::string_view message) override { messages_.say(subject, message); }
  void say(std::string_view message) override { messages_.say(message); }
  void run_begun(const RunPlan& plan) override { verbosity_ = plan.verbosity; }
  void file_said(const PlannedFile& file, std::string_view message) override { messages_.say(file.input, message); }
  void file_shown(const PlannedFile& file, std::string_view text) override { shown(file, text); }
  void file_ended(const FileOutcome& outcome) override;

 protected:
  // Every text of a file for the standard output passes here.
  virtual void shown(const PlannedFile&, std::string_view text) { streams_.out.write(text); }

 private:
  StandardStreams streams_;  // two references, held as given
  BatchMessages messages_;
  Verbosity verbosity_ = Verbosity::normal;
};

// The line that says what was written for a file: the series and where
// they went, or, for dating, the series dated and the dates; for a check,
// the series read and the findings of each kind.
std::string summary_line(const FileOutcome& outcome);

}  // namespace driver

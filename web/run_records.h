#pragma once
// The report of a run on the page: the console's lines, as the program
// writes them, word of how far the reading has come as it goes, and a record of every file of the plan for the
// page, so that it never reads message text to learn what happened. The
// records are one JSON object:
//
//   {"said": [{"subject": S, "line": L}],  lines about the run itself
//    "files": [{"place": N, "input": S, "ended": "written|refused|stopped|failed",
//               "outputs": [S], "messages": [L], "shown": [L], "series": N,
//               "dating": {"dates": S, "dated": N,
//                          "rows": [{"verdict": S, "cells": [S]}]}}]}
//
// "messages" are the file's lines on standard error, "shown" those on
// standard output, each as the console shows it; "outputs" the files
// written; "dating" is there for a file dated. Cells of the placements hold
// the bytes of the file, one character a byte (\u00XX); every other text is
// UTF-8, as the console's.

#include <string>
#include <vector>

#include "driver/batch/console_report.h"

namespace web {

class RunRecords : public driver::ConsoleReport {
 public:
  using ConsoleReport::ConsoleReport;

  void say(std::string_view subject, std::string_view message) override;
  void say(std::string_view message) override;
  void run_begun(const driver::RunPlan& plan) override;
  void file_said(const driver::PlannedFile& file, std::string_view message) override;
  void file_ended(const driver::FileOutcome& outcome) override;
  uint64_t progress_step() const override;
  void read_progress(std::string_view name, uint64_t bytes_read) override;
  bool tells_series_progress() const override { return true; }
  void series_progress(const driver::PlannedFile& file, int64_t done, int64_t total) override;

  // The records as JSON.
  std::string json() const;

 protected:
  void shown(const driver::PlannedFile& file, std::string_view text) override;

 private:
  struct Said {
    std::string subject;
    std::string line;
  };
  struct File {
    std::vector<std::string> messages;
    std::vector<std::string> shown;
    std::string ending;  // the file's JSON once it has ended, without its lines
  };

  void said(std::string_view subject, std::string_view text);

  std::vector<Said> said_;
  std::vector<File> files_;
};

}  // namespace web

/*
 * Wraps each call in a closure and gives it to the task's output, which makes the same call on the
 * run's report when the closure is done. Text comes as views that may not outlast the call, so it
 * is copied into strings. The plan and its files are captured by reference and must outlive every
 * deed.
 */
#include "driver/batch/task_report.h"

#include <string>

namespace driver {

// Each deed holds its own copy of what is told: it may be done after the
// task has gone on, or ended.

void TaskReport::say(std::string_view subject, std::string_view message) {
  // The capture binds the run's report itself, not this object, so the deed does not need the
  // TaskReport to be alive still.
  output_.give([&report = report_, subject = std::string(subject), message = std::string(message)] {
    report.say(subject, message);
  });
}

void TaskReport::say(std::string_view message) {
  output_.give([&report = report_, message = std::string(message)] { report.say(message); });
}

void TaskReport::run_begun(const RunPlan& plan) {
  output_.give([&report = report_, &plan] { report.run_begun(plan); });
}

void TaskReport::file_said(const PlannedFile& file, std::string_view message) {
  output_.give([&report = report_, &file, message = std::string(message)] { report.file_said(file, message); });
}

void TaskReport::file_shown(const PlannedFile& file, std::string_view text) {
  output_.give([&report = report_, &file, text = std::string(text)] { report.file_shown(file, text); });
}

void TaskReport::read_progress(std::string_view name, uint64_t bytes_read) {
  output_.give([&report = report_, name = std::string(name), bytes_read] { report.read_progress(name, bytes_read); });
}

void TaskReport::series_progress(const PlannedFile& file, int64_t done, int64_t total) {
  output_.give([&report = report_, &file, done, total] { report.series_progress(file, done, total); });
}

void TaskReport::file_ended(const FileOutcome& outcome) {
  // The copy's `file` member is a reference and still points to the caller's planned file.
  output_.give([&report = report_, outcome] { report.file_ended(outcome); });
}

}  // namespace driver

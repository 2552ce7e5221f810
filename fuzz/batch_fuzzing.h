#pragma once
// What the fuzz entries of batch use share: a command line run on a file
// system in memory, with every file's outcome and echo kept apart, and the
// small readers of the texts that the run shows and writes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batch/console_report.h"
#include "driver/fronts/batch_command.h"
#include "split_text.h"
#include "support/memory_file_system.h"
#include "support/string_streams.h"

namespace batch_fuzzing {

// A broken promise: names the check that failed, then aborts for the fuzzer.
inline void check(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "batch run: broken promise: %s\n", promise);
  std::abort();
}

// How one file of the command line came out, and what it showed.
struct FileSeen {
  std::string input;
  driver::FileEnd end = driver::FileEnd::failed;
  std::vector<std::string> written;
  driver::RunCounts counts;
  std::optional<driver::DatedFile> dating;
  std::optional<driver::CheckedFile> check;
  std::string shown;  // its text on the standard output
};

struct BatchRun {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<FileSeen> files;  // in the order they ended
};

// The console's report, which keeps what it is told of each file. The files
// run one after another: what is shown between two ends is the later file's.
class KeptReport : public driver::ConsoleReport {
 public:
  using ConsoleReport::ConsoleReport;
  void file_ended(const driver::FileOutcome& outcome) override {
    ConsoleReport::file_ended(outcome);
    ended.push_back({outcome.file.input, outcome.end, outcome.written, outcome.counts, outcome.dating, outcome.check,
                     std::move(shown_now_)});
    shown_now_.clear();
  }
  std::vector<FileSeen> ended;

 protected:
  void shown(const driver::PlannedFile& file, std::string_view text) override {
    ConsoleReport::shown(file, text);
    shown_now_ += text;
  }

 private:
  std::string shown_now_;
};

inline BatchRun run_batch(testing_support::MemoryFileSystem& files, const std::vector<std::string>& arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  testing_support::StringStreams streams;
  KeptReport report(streams.streams());
  BatchRun run;
  run.status = driver::run_command_line(views, files, streams.streams(), report);
  run.out = streams.out.text();
  run.err = streams.err.text();
  run.files = std::move(report.ended);
  // To see what a finding did: BATCH_RUN_SHOW=1 <target> <input>
  static const bool show = std::getenv("BATCH_RUN_SHOW") != nullptr;
  if (show) {
    std::string command;
    for (const std::string& argument : arguments) command += " " + argument;
    std::fprintf(stderr, "ringmend%s: status %d\n--- out\n%s--- err\n%s---\n", command.c_str(), run.status,
                 run.out.c_str(), run.err.c_str());
  }
  return run;
}

using fuzz_text::split;

// The lines of a text file the run wrote, each ended by a carriage return
// and a line feed.
inline std::vector<std::string_view> written_lines(std::string_view text) {
  check(text.empty() || text.ends_with("\r\n"), "a file written ends with its line end");
  return split(text, "\r\n");
}

// A text of lines ended by line feeds, as the run writes it to a file.
inline std::string as_written(std::string_view text) {
  std::string written;
  for (char c : text) {
    if (c == '\n') written += '\r';
    written += c;
  }
  return written;
}

// A whole number written in decimal, with an optional minus sign; nothing
// for any other text, or one too wide to be a year or a count.
inline std::optional<int64_t> whole_number(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 12) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// The same, right-aligned in a field of blanks.
inline std::optional<int64_t> field_number(std::string_view field) {
  const size_t start = field.find_first_not_of(' ');
  return start == std::string_view::npos ? std::nullopt : whole_number(field.substr(start));
}

// The input's bytes, split at the byte 0x1E into at most `parts` parts; a
// part that is not there is missing.
inline std::vector<std::optional<std::string>> parts_of(std::string_view input, size_t parts) {
  std::vector<std::optional<std::string>> found(parts);
  for (size_t k = 0; k < parts; ++k) {
    const size_t end = k + 1 == parts ? std::string_view::npos : input.find('\x1e');
    found[k] = std::string(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return found;
}

}  // namespace batch_fuzzing

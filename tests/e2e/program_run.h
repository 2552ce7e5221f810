#pragma once
// Runs the built program in a scratch folder of its own, with typed answers on
// standard input, and gives back what a user would see and keep.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "recordio/channels.h"
#include "support/scratch_folder.h"

namespace e2e {

// The exit status of a dialogue run that ends with the failure report, as
// the program gives it.
using recordio::kFailureStatus;

struct RunResult {
  int status = -1;
  std::string transcript;  // standard output
  std::string errors;      // standard error
};

// A variable of the program's environment.
struct Variable {
  std::string name;
  std::string value;  // letters, digits and blanks, which every shell passes as they are
};

class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

  // Runs the program here with `answers` as standard input.
  RunResult run(const std::string& answers) const;
  // Runs the program here with `arguments` on its command line and `input`
  // as standard input; `environment` sets variables for the program only.
  RunResult run_with_arguments(const std::vector<std::string>& arguments, const std::string& input = "",
                               const std::vector<Variable>& environment = {}) const;

 private:
  testing_support::ScratchFolder folder_;
  std::filesystem::path path_;
};

// The names of what `folder` holds.
std::set<std::string> names_in(const ScratchFolder& folder);

// The golden cases: the folder that holds them, and the folder of each, sorted.
std::filesystem::path cases_folder();
std::vector<std::filesystem::path> case_folders();

// The transcript up to the table head of a run that answers every question:
// the banner, the file name prompt, the echo of the 40-column name, the kind,
// the LYOM mode (with the question for all series when `lyom_for_all`) and
// the reversal question, then the table head of `kind`.
std::string dialogue_transcript(const std::string& inname, int kind, bool lyom_for_all);

// The counts and the end-of-run lines for `series` series.
std::string end_of_run_transcript(int series);

// The banner and the file name prompt, left open.
std::string banner_transcript();

// A Windows console transcript with its CR LF line ends made line feeds; a
// carriage return anywhere else is kept.
std::string without_console_carriage_returns(const std::string& transcript);

std::string padded(const std::string& text, size_t width);

// `count` measurement series S1, S2, ... of one value each from 1990.
std::string numbered_series(int count);

// A measurement series of `values` values of 1.00 from 1990, with its marker.
std::string long_series(const char* id, int values);

// The echo of one series changed under a new last year for all series: its
// old and new state, with a blank Ext.ID, and the blank line after them.
std::string changed_series(const std::string& id, int fyom, int lyom, int n, const std::string& mean, int new_fyom,
                           int new_lyom);

}  // namespace e2e

namespace e2e {

// The framed report as the output file holds it (CR LF line ends).
std::string report_lines(long long span_start, long long span_end, long long series_in_file, long long first,
                         long long last, long long years, long long series, long long rings);

}  // namespace e2e

#pragma once
// The command line of batch use: which files, how their new years are given
// (or the master they are dated against), and where the results go. Started
// without arguments the program asks its questions on the console instead.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dating/placement.h"
#include "decadal/series_kind.h"
#include "driver/dating/dated_file_listener.h"
#include "driver/run/run_settings.h"
#include "driver/base/standard_streams.h"
#include "recordio/file_system.h"

namespace driver {

// How each series gets its new last year.
enum class YearsFrom { last_year, shift, table };

enum class Verbosity { quiet, normal, verbose };

// Dating every series of the files against a master instead of re-dating them.
struct DatingOptions {
  std::string master;                              // the master's file name
  std::optional<decadal::SeriesKind> master_kind;  // unset: by the master's name
  dating::DatingSettings settings;
};

struct BatchOptions {
  std::optional<decadal::SeriesKind> kind;  // unset: by the file's name
  bool reverse = false;
  YearsFrom years_from = YearsFrom::last_year;
  int32_t years = 0;        // the last year, or the shift
  std::string years_table;  // the table's file name
  ReportPlace report = ReportPlace::end;
  bool plot = false;
  Verbosity verbosity = Verbosity::normal;
  std::optional<DatingOptions> dating;  // set: the files are dated, not re-dated
  std::vector<std::string> files;
};

struct CommandLine {
  enum class Action { run, help, version, usage_error };
  Action action = Action::run;
  BatchOptions options;
  std::string error;  // for a usage error: what is wrong, in one line
};

// Reads the arguments after the program's name.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

// A whole number of years, with an optional sign, in 32 bits and nothing
// around it.
bool parse_year(std::string_view text, int32_t& year);

// The kind of a file given without --kind: a name ending in ".crn", in any
// case, is a chronology file, any other a measurement file.
decadal::SeriesKind kind_for_name(std::string_view name);

// Runs the program on its arguments (the program's name left out): the help,
// the version, a usage error, or the files re-dated or dated. Gives the exit
// status: 0 when every file was written, 1 when a file, the years table or
// the master failed or a table identifier matched no series, 2 for a wrong
// command line. Every file is reached through `files`; `dated` is told of
// every file dated.
int run_command_line(std::span<const std::string_view> arguments, recordio::FileSystem& files,
                     const StandardStreams& streams, const DatedFileListener& dated = {});

}  // namespace driver

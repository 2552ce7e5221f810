#pragma once
// The options of batch use, as the command line gives them: which files, how
// their new years are given (or the master they are dated against), and
// where the results go. A run plan is made of them once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/segment_check.h"
#include "decadal/series_kind.h"
#include "driver/run/run_settings.h"

namespace driver {

// How each series gets its new last year.
enum class YearsFrom { last_year, shift, table };

enum class Verbosity { quiet, normal, verbose };

// Dating every series of the files against a master instead of re-dating them.
struct DatingOptions {
  std::string master;                              // the master's file name
  std::optional<decadal::SeriesKind> master_kind;  // unset: by the master's name
  dating::DatingSettings settings;
  double min_gain = dating::MendSettings{}.min_gain;  // t a mend must add to be proposed
  dating::SegmentSettings segments;                   // their correlation follows that of the settings
  bool tables = false;                                // the segments, the placements and the summary, tab-separated
  std::string series_plot;                            // the identifier of the series drawn on its own; empty for none
  // Every series' last year is right; unset: when a file is dated against itself.
  std::optional<bool> outer_year_known;
};

// Checking the files: every finding of the reader, and nothing written but
// the findings' table when one is asked for.
struct CheckOptions {
  std::string table;  // the table's file name; empty for none
};

struct BatchOptions {
  std::optional<decadal::SeriesKind> kind;  // unset: by the file's name
  bool reverse = false;
  YearsFrom years_from = YearsFrom::last_year;
  int32_t years = 0;        // the last year, or the shift
  std::string years_table;  // the table's file name
  std::string mends_table;  // the table of mends' file name; empty without one
  ReportPlace report = ReportPlace::end;
  bool plot = false;
  bool log = false;  // a record of every change beside each output
  Verbosity verbosity = Verbosity::normal;
  std::optional<DatingOptions> dating;  // set: the files are dated, not re-dated
  std::optional<CheckOptions> check;    // set: the files are only read
  unsigned jobs = 0;                    // the threads that take the files; 0: one a core
  std::vector<std::string> files;
};

}  // namespace driver

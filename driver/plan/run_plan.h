#pragma once
// The plan of a batch run, made once from the options before any file is
// touched: every input with its kind and the names of its outputs, the
// inputs that must not run because one of their outputs is another input of
// the run, where the new years come from or the master the files are dated
// against, and what is shown.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/segment_check.h"
#include "decadal/series_kind.h"
#include "driver/outputs/output_name.h"
#include "driver/plan/batch_options.h"
#include "driver/run/run_settings.h"
#include "recordio/file_system.h"

namespace driver {

struct PlannedFile {
  size_t place = 0;   // among the files of the run, from 0
  std::string input;  // as given
  decadal::SeriesKind kind = decadal::SeriesKind::measurement;
  OutputNames outputs;
  // The first output that is another input of the run (a file, the years
  // table, the master): the file is refused, before any file is written.
  std::optional<std::string> refused_output;
  // An earlier file of the run that this one names again (the same name, a
  // link, another path to it): the file is refused, so that no two files of
  // a run write the same outputs.
  std::optional<std::string> same_as = std::nullopt;
};

// Checking the files.
struct CheckPlan {
  std::string table;  // the findings' table; empty for none
  // The input of the run that the table would be written over: it is not.
  std::optional<std::string> table_over_input;
};

// Where the new years of re-dating come from.
struct YearsSource {
  YearsFrom from = YearsFrom::last_year;
  int32_t years = 0;  // the last year, or the shift
  std::string table;  // the table's file name
};

// The master of dating.
struct MasterSource {
  std::string name;  // of its file
  decadal::SeriesKind kind = decadal::SeriesKind::measurement;
  dating::DatingSettings settings;
  double min_gain = dating::MendSettings{}.min_gain;
  dating::SegmentSettings segments;      // with the correlation of `settings`
  bool tables = false;                   // FILE_segments.tsv, FILE_placements.tsv and FILE_summary.tsv
  std::string series_plot;               // the identifier of FILE_ID_series.svg; empty for none
  std::optional<bool> outer_year_known;  // unset: when a file is dated against itself
};

struct RunPlan {
  std::vector<PlannedFile> files;
  YearsSource years;                   // for re-dating
  std::string mends;                   // the table of mends applied first; empty without one
  std::optional<MasterSource> master;  // set: the files are dated, not re-dated
  std::optional<CheckPlan> check;      // set: the files are only read
  unsigned jobs = 0;                   // the threads that take the files; 0: one a core
  bool reverse = false;
  ReportPlace report = ReportPlace::end;
  bool plot = false;
  bool log = false;  // FILE_changes.tsv beside each output of re-dating
  Verbosity verbosity = Verbosity::normal;
};

// The plan of `options`; `files` tells which names reach the same file.
RunPlan plan_run(const BatchOptions& options, recordio::FileSystem& files);

// What a file of re-dating says when it was refused, or its run ended,
// before every series of it was looked up in the tables the run applies to
// each series: "TABLE not applied to FILE" (both tables, the mends first,
// joined by "and"). Nothing for a run without a table.
std::optional<std::string> tables_not_applied(const RunPlan& plan, const std::string& input);

}  // namespace driver

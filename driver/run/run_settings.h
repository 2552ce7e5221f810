#pragma once
// The settings of one file's run: what its front (the dialogue or the
// command line) has decided before the series are read.

#include <cstdint>
#include <optional>

#include "decadal/read_findings.h"
#include "decadal/series_kind.h"
#include <string>

#include "driver/run/new_years.h"
#include "driver/tables/mends_table.h"
#include "recordio/console.h"

namespace driver {

enum class ReportPlace { end, separate, none };

// Where the two lines of every series ("Changing :", "to :>") go.
struct EchoPlace {
  enum Where { console, stream, nowhere };
  Where where = console;
  recordio::Terminal* stream_terminal = nullptr;  // for `stream`
};

struct RunSettings {
  // The kind of the file's series; none for a kind answer other than 1 or
  // 2, which reads no series.
  std::optional<decadal::SeriesKind> kind;
  NewYears new_years;
  bool reverse = false;  // reverse the order of every series' values
  ReportPlace report = ReportPlace::end;
  bool plot = false;  // draw the spans of the series
  EchoPlace echo;
  // A series whose line years a decadal file cannot hold ends the run
  // instead of being written with asterisks.
  bool refuse_unwritable_years = false;
  // Mends applied to every series the table names, before its new years;
  // none without a table.
  MendsTable* mends = nullptr;
  std::string mends_name;  // the table's file, for the messages
  std::string years_name;  // the years table's file, when the new years come from one
  // Told of every finding of the reading; none by default.
  decadal::ReadListener* findings = nullptr;
};

}  // namespace driver

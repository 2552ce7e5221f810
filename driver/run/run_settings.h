#pragma once
// The settings of one file's run: what its front (the dialogue or the
// command line) has decided before the series are read, fixed for the whole
// run. What the run changes while it reads is its state (run_state.h).

#include <optional>
#include <string>

#include "decadal/read_findings.h"
#include "decadal/series_kind.h"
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
  bool reverse = false;  // reverse the order of every series' values
  ReportPlace report = ReportPlace::end;
  bool plot = false;  // draw the spans of the series
  EchoPlace echo;
  // A series whose line years a decadal file cannot hold ends the run
  // instead of being written with asterisks.
  bool refuse_unwritable_years = false;
  std::string mends_name;  // the mends table's file, for the messages
  std::string years_name;  // the years table's file, when the new years come from one
  // Told of every finding of the reading; none by default.
  decadal::ReadListener* findings = nullptr;
};

}  // namespace driver

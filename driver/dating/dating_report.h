#pragma once
// The texts that dating writes for one file, lines ended by line feeds: the
// years table, which --years reads back as it stands (a line "identifier
// year" for each series dated, a line beginning with # for every other one,
// saying why), and the report a dendrochronologist reads: the master, the
// settings, one line per series with its placement, and the segment check of
// every series.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dating/placement.h"
#include "dating/sample_depth.h"
#include "dating/segment_check.h"
#include "dating/series_statistics.h"
#include "driver/dating/dating_master.h"
#include "driver/dating/series_dating.h"

namespace driver {

// What the check of a file against itself adds to its report.
struct WholeFileCheck {
  dating::Intercorrelation intercorrelation;  // in the order of the series
  dating::SampleDepth depth;
  std::string date;  // of the run, YYYY-MM-DD
};

struct DatingContext {
  std::string_view file;  // as given
  const MasterSummary& master;
  const dating::DatingSettings& settings;
  const dating::SegmentSettings& segments;  // those the segments were checked with
  std::span<const SeriesDating> series;
  double min_gain = 0.0;  // that the mends were proposed by
  const WholeFileCheck* check = nullptr;  // set when the file is its own master
};

// One series' row of the table of placements, each cell as the report
// writes it ("-" where a value does not exist): the report lays the rows out
// in its columns, the page shows them as a table.
struct PlacementRow {
  dating::Verdict verdict = dating::Verdict::too_short;
  std::vector<std::string> cells;  // under placement_heads(); the last the verdict with its reason and notes
  bool mended = false;  // mends are proposed: the verdict names them, not the whole shift
};

struct DatingTexts {
  std::string dates;                         // FILE_dates.txt
  std::string report;                        // FILE_dating.txt
  std::string mends;                         // FILE_mends.txt
  std::string placements;                    // the report's table of placements alone
  std::vector<PlacementRow> placement_rows;  // the same table, a row a series
  int32_t dated = 0;                         // series with the verdict "dated" and no mend
  int32_t mended = 0;                        // series with mends proposed
};

DatingTexts dating_texts(const DatingContext& context);

// The heads of the columns of the table of placements.
std::vector<std::string_view> placement_heads();

// A name as given, its line ends made "?": they would break the line it is in.
std::string one_line(std::string_view text);

// The table of mends, which --mend reads back as it stands: a line
// "identifier insert YEAR" or "identifier merge YEAR" for each mend
// proposed, the evidence on lines beginning with #.
std::string mends_text(const DatingContext& context);

// The parts of the report of a file checked against itself: the series
// intercorrelation, the flagged segments, the statistics of every series
// and the master's sample depth.
std::string check_text(const DatingContext& context);

// The segment check of every series, at its years in the file and where it
// would stand.
std::string segments_text(const DatingContext& context);

// The verdict in the words of both files: "dated", "ambiguous", "no match", "too short".
std::string_view verdict_words(dating::Verdict verdict);

}  // namespace driver

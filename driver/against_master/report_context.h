#pragma once
// What the texts of dating are made from, and the words they share: the
// file, the master, the settings and every series as dated, and the rows of
// the table of placements.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dating/collection_summary.h"
#include "dating/placement.h"
#include "dating/sample_depth.h"
#include "dating/segment_check.h"
#include "dating/series_dating.h"
#include "dating/series_statistics.h"
#include "dating/spread.h"
#include "driver/against_master/master_build.h"

namespace driver {

// What the check of a file against itself adds to its report's heading.
struct WholeFileCheck {
  std::string date;  // of the run, YYYY-MM-DD
};

// The file's series as a collection: of a file checked against itself, and
// of any file whose tables are asked for, then against the master of the run.
struct CollectionCheck {
  dating::CollectionSummary summary;
  std::vector<size_t> series;  // the summary's series k is the file's series series[k]
  bool own_master = false;     // each series met the master of the others; otherwise the run's master
  dating::Spread mean_width;   // of the series' mean widths, in millimetres
};

struct DatingContext {
  std::string_view file;  // as given
  const MasterSummary& master;
  const dating::DatingSettings& settings;
  const dating::SegmentSettings& segments;  // those the segments were checked with
  std::span<const dating::SeriesDating> series;
  double min_gain = 0.0;                        // that the mends were proposed by
  const WholeFileCheck* check = nullptr;        // set when the file is its own master
  const CollectionCheck* collection = nullptr;  // set when the file is its own master or its tables are asked for
  bool tables = false;                          // the tab-separated tables are asked for
  bool outer_year_known = false;                // no series whose parts disagree is moved whole
};

// One series' row of the table of placements, each cell as the report
// writes it ("-" where a value does not exist): the report lays the rows out
// in its columns, the page shows them as a table.
struct PlacementRow {
  dating::Verdict verdict = dating::Verdict::too_short;
  std::vector<std::string> cells;  // under placement_heads(); the last the verdict with its reason and notes
  bool mended = false;             // mends are proposed: the verdict names them, not the whole shift
  bool kept = false;               // dated, but kept at its own years: an error near an end, or its parts disagree
  // Where to look on the wood, a line a mend or error near an end (see look_lines).
  std::vector<std::string> looks;
};

// The heads of the columns of the table of placements.
std::vector<std::string_view> placement_heads();

// A name as given, its line ends made "?": they would break the line it is in.
std::string one_line(std::string_view text);

// The verdict in the words of both files: "dated", "ambiguous", "no match", "too short".
std::string_view verdict_words(dating::Verdict verdict);

}  // namespace driver

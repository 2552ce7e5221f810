#pragma once
// The texts that dating writes for one file, lines ended by line feeds: the
// years table, which --years reads back as it stands (a line "identifier
// year" for each series dated, a line beginning with # for every other one,
// saying why), and the report a dendrochronologist reads: the master, the
// settings, one line per series with its placement, and the segment check of
// every series.

#include <cstdint>
#include <string>
#include <vector>

#include "driver/against_master/report_context.h"

namespace driver {

struct DatingTexts {
  std::string dates;                         // FILE_dates.txt
  std::string report;                        // FILE_dating.txt
  std::string mends;                         // FILE_mends.txt
  std::string segments_table;                // FILE_segments.tsv, when the tables are asked for
  std::string placements_table;              // FILE_placements.tsv, likewise
  std::string summary_table;                 // FILE_summary.tsv, likewise
  std::string placements;                    // the report's table of placements alone
  std::vector<PlacementRow> placement_rows;  // the same table, a row a series
  int32_t dated = 0;                         // series with the verdict "dated" and no mend
  int32_t mended = 0;                        // series with mends proposed
};

DatingTexts dating_texts(const DatingContext& context);

}  // namespace driver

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

#include "dating/placement.h"
#include "driver/dating_master.h"
#include "driver/series_dating.h"

namespace driver {

struct DatingContext {
  std::string_view file;  // as given
  const MasterSummary& master;
  const dating::DatingSettings& settings;
  std::span<const SeriesDating> series;
};

struct DatingTexts {
  std::string dates;       // FILE_dates.txt
  std::string report;      // FILE_dating.txt
  std::string placements;  // the report's table of placements alone
  int32_t dated = 0;       // series with the verdict "dated"
};

DatingTexts dating_texts(const DatingContext& context);

}  // namespace driver

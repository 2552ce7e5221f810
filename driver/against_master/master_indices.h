#pragma once
// The master's series before prewhitening, which the placements do not
// need: the summary of a file dated against another master gives that
// master's own statistics, and the bench view of a series holds the series
// beside the master's index. Made from the master file only when asked for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dating/master_statistics.h"
#include "dating/series_index.h"
#include "driver/against_master/master_file.h"

namespace driver {

struct MasterIndices {
  // Of a measurement master, the index of each series it takes (those read
  // as meant), with its identifier; of a chronology, its values as they
  // stand, which are an index already, under no identifier.
  std::vector<std::string> ids;
  std::vector<dating::SeriesIndex> indices;
  std::optional<dating::MasterStatistics> statistics;  // when asked for

  // The master's index chronology, year by year the biweight mean of the
  // indices, leaving out the series named `id` (a chronology names none).
  dating::IndexChronology without(std::string_view id) const;
};

// Of the master in `file`, its statistics too when `statistics`.
MasterIndices master_indices(const MasterFile& file, bool statistics);

}  // namespace driver

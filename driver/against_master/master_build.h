#pragma once
// The master chronology every series of a run is dated against, built from
// the master file: a chronology's index (the file's first series), or the
// biweight mean of measurement series; or the reason the file gives none.

#include <cstdint>
#include <optional>
#include <string>

#include "dating/reference_master.h"
#include "decadal/series_kind.h"
#include "driver/against_master/master_file.h"
#include "driver/against_master/master_indices.h"

namespace driver {

// What the report says of the master.
struct MasterSummary {
  std::string name;  // of its file
  decadal::SeriesKind kind = decadal::SeriesKind::measurement;
  int32_t series = 0;           // in the file
  int32_t flat_series = 0;      // measurements that do not vary, left out
  int32_t out_of_sequence = 0;  // measurements whose line years do not follow, left out
  int32_t tabs = 0;             // measurements with tabs between their values, left out
  std::string chronology;       // the chronology's identifier
  int32_t first_year = 0;
  int32_t last_year = 0;
  int32_t years_with_values = 0;
};

// The master of a run: what dating meets, and what the report says of it.
struct RunMaster {
  dating::ReferenceMaster reference;
  MasterSummary summary;
  std::optional<MasterIndices> indices = std::nullopt;  // when the run asks for them
};

struct MasterBuild {
  std::optional<RunMaster> master;
  std::string problem;  // without a master: why
};

// The master of `file`, or nothing when it has no series, looks like a
// chronology read as measurements, does not vary or has fewer than
// `min_overlap` years with values, with the problem that says why.
MasterBuild build_master(const MasterFile& file, int32_t min_overlap);

}  // namespace driver

#pragma once
// The master chronology every series of a run is dated against, built from
// the master file: a chronology's index (the file's first series), or the
// biweight mean of measurement series. A series whose identifier is also a
// series of a measurement master is compared with the master built without
// it, so that a file can be checked against itself.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dating/leave_one_out.h"
#include "dating/master.h"
#include "dating/prepared_series.h"
#include "decadal/series_kind.h"
#include "driver/dating/master_file.h"

namespace driver {

// What the report says of the master.
struct MasterSummary {
  std::string name;  // of its file
  decadal::SeriesKind kind = decadal::SeriesKind::measurement;
  int32_t series = 0;       // in the file
  int32_t flat_series = 0;  // measurements that do not vary, left out
  int32_t out_of_sequence = 0;  // measurements whose line years do not follow, left out
  int32_t tabs = 0;             // measurements with tabs between their values, left out
  std::string chronology;   // the chronology's identifier
  int32_t first_year = 0;
  int32_t last_year = 0;
  int32_t years_with_values = 0;
};

struct MasterBuild;

class DatingMaster {
 public:
  // The master of `file`, or nothing when it has no series, looks like a
  // chronology read as measurements, does not vary or has fewer than
  // `min_overlap` years with values, with the problem that says why.
  static MasterBuild build(const MasterFile& file, int32_t min_overlap);

  const MasterSummary& summary() const { return summary_; }

  // True when the master holds a series named `id` (a measurement master).
  bool has_series(std::string_view id) const { return by_id_.count(id) != 0; }

  // The master that series `id` is compared with: the whole master, or the
  // one without the master's series of that name, made in `without`. Files
  // run on several threads ask at once: each gets its own copy.
  const dating::Master& master_for(std::string_view id, dating::Master& without) const;

 private:
  DatingMaster() = default;
  void summarise_file(const MasterFile& file);
  void build_from_measurements(const MasterFile& file);
  void build_from_chronology(const MasterFile& file);
  void summarise_years();

  MasterSummary summary_;
  dating::Master master_;
  mutable std::optional<dating::LeaveOneOut> mean_;  // a measurement master's series, cheap without one
  // Over mean_, whose master without some series is lent until the next call.
  std::unique_ptr<std::mutex> mean_lock_ = std::make_unique<std::mutex>();
  std::map<std::string, std::vector<size_t>, std::less<>> by_id_;
};

struct MasterBuild {
  std::optional<DatingMaster> master;
  std::string problem;  // without a master: why
};

}  // namespace driver

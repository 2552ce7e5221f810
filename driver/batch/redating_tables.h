#pragma once
// The tables of a re-dating batch run: the years table and the table of
// mends, read once before any file and shared by the runs of every file (on
// whatever threads take them). Every series of every file is looked up in
// them, the files that are not read through included, so that at the end
// each entry that named no series at all can be said under its table's name.

#include <atomic>
#include <optional>

#include "driver/batch/run_report.h"
#include "driver/plan/run_plan.h"
#include "driver/tables/mends_table.h"
#include "driver/tables/years_table.h"
#include "recordio/file_system.h"

namespace driver {

class RedatingTables {
 public:
  // Reads the tables that `plan` names; false, said to `report`, when one
  // cannot be read.
  bool load(const RunPlan& plan, recordio::FileSystem& files, RunReport& report);

  // None when the plan names no such table.
  YearsTable* years() { return years_ ? &*years_ : nullptr; }
  MendsTable* mends() { return mends_ ? &*mends_ : nullptr; }

  // Looks up every series of `file`, whose run did not read it through, in
  // the tables, applying nothing, so that a line that names one of them is
  // not taken for one that names no series.
  void account_for_every_series(const PlannedFile& file, recordio::FileSystem& files);
  // A file that was not read through could not be read to its end either:
  // any line that matched no series may name one of its series.
  bool some_series_unknown() const { return some_series_unknown_.load(); }

  // Says each entry of the tables that named no series of any file, under
  // its table's name (the mends table's first); true when there was none.
  bool every_entry_matched(const RunPlan& plan, RunReport& report) const;

 private:
  std::optional<YearsTable> years_;
  std::optional<MendsTable> mends_;
  std::atomic<bool> some_series_unknown_ = false;
};

}  // namespace driver

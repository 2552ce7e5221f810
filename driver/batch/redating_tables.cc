/*
 * Reads the tables of a re-dating run, looks series up in them and says which entries found no
 * match. The lookups themselves mark the entries, so the last step means something only once every
 * file has been run or accounted for. Runs without tables pass through all three steps with
 * nothing done.
 */
#include "driver/batch/redating_tables.h"

#include <string>

#include "driver/run/file_series.h"

namespace driver {

using namespace recordio;

namespace {

// Each entry of a table that named no series of any file, said under the
// table's name. Gives true when there was none.
template <typename Table>
bool all_entries_matched(const Table& table, const std::string& name, RunReport& report) {
  const auto unmatched = table.unmatched();
  for (const auto* entry : unmatched) {
    report.say(name, "line " + std::to_string(entry->line) + ": no series named " + entry->id);
  }
  return unmatched.empty();
}

}  // namespace

bool RedatingTables::load(const RunPlan& plan, FileSystem& files, RunReport& report) {
  if (!plan.mends.empty()) {
    mends_ = load_mends_table(plan.mends, files, report);
    if (!mends_) return false;
  }
  if (plan.years.from == YearsFrom::table) {
    years_ = load_years_table(plan.years.table, files, report);
    if (!years_) return false;
  }
  return true;
}

void RedatingTables::account_for_every_series(const PlannedFile& file, FileSystem& files) {
  if (!years_ && !mends_) return;
  NoMessages unsaid;
  const auto series = read_file_series(file.input, file.kind, false, files, unsaid);
  if (!series) {
    // Never cleared: one unreadable file leaves the question open for the whole run.
    some_series_unknown_.store(true);
    return;
  }
  for (const FileSeries& s : *series) {
    // The answers are dropped; the lookup is made for its mark on the entry.
    if (mends_) mends_->mends_for(s.id);
    if (years_) years_->year_for(s.id);
  }
}

bool RedatingTables::every_entry_matched(const RunPlan& plan, RunReport& report) const {
  // Both results are taken before they are joined, so unmatched mends do not keep unmatched years
  // from being said.
  const bool mends_matched = !mends_ || all_entries_matched(*mends_, plan.mends, report);
  const bool years_matched = !years_ || all_entries_matched(*years_, plan.years.table, report);
  return mends_matched && years_matched;
}

}  // namespace driver

#include "driver/batch/batch_run.h"

#include <atomic>
#include <optional>
#include <string>

#include "driver/batch/each_file.h"
#include "driver/batch/file_lines.h"
#include "driver/redating/redating_work.h"
#include "driver/run/batch_file.h"
#include "driver/run/file_run.h"
#include "driver/run/file_series.h"
#include "driver/tables/mends_table.h"
#include "driver/tables/years_table.h"
#include "ringmend/writable_years.h"

namespace driver {

using namespace recordio;

namespace {

NewYears new_years_of(const YearsSource& years, YearsTable* table) {
  switch (years.from) {
    case YearsFrom::last_year:
      return SameYearForAll{years.years};
    case YearsFrom::shift:
      return ShiftBy{years.years};
    case YearsFrom::table:
      break;
  }
  return FromTable{table};
}

struct Tables {
  YearsTable* years = nullptr;
  MendsTable* mends = nullptr;
  // Set when a file that was not read through cannot be read to its end:
  // any line that matched no series may name one of its series.
  std::atomic<bool>* some_series_unknown = nullptr;
};

// Looks up every series of `file`, whose run did not read it through, in the
// tables, applying nothing, so that a line that names one of them is not
// taken for one that names no series.
void account_for_every_series(const PlannedFile& file, Tables tables, FileSystem& files) {
  if (!tables.years && !tables.mends) return;
  NoMessages unsaid;
  const auto series = read_file_series(file.input, file.kind, false, files, unsaid);
  if (!series) {
    tables.some_series_unknown->store(true);
    return;
  }
  for (const FileSeries& s : *series) {
    if (tables.mends) tables.mends->mends_for(s.id);
    if (tables.years) tables.years->year_for(s.id);
  }
}

RunSettings redating_settings(const RunPlan& plan, const PlannedFile& file, Tables tables, EchoLines& echo) {
  RunSettings settings;
  settings.kind = file.kind;
  settings.new_years = new_years_of(plan.years, tables.years);
  settings.mends = tables.mends;
  settings.mends_name = plan.mends;
  if (tables.years) settings.years_name = plan.years.table;
  settings.reverse = plan.reverse;
  settings.report = plan.report;
  settings.plot = plan.plot;
  settings.echo = plan.verbosity == Verbosity::verbose ? EchoPlace{EchoPlace::stream, &echo}
                                                       : EchoPlace{EchoPlace::nowhere, nullptr};
  settings.refuse_unwritable_years = true;
  return settings;
}

// A file re-dated from the command line: a series whose years no file can
// hold fails it.
class RedatingFront : public BatchFileFront {
 public:
  using BatchFileFront::BatchFileFront;

  void refuse_series(Channels&, std::string_view id, int64_t year) override {
    refuse_file(ringmend::unwritable_text(id, year));
  }
  void refuse_mend(Channels&, std::string_view why) override { console().say(std::string(why) + "; " + not_written()); }
};

FileOutcome run_file(const RunPlan& plan, const PlannedFile& file, Tables tables, FileSystem& files,
                     RunReport& report) {
  FileMessages messages(report, file);
  FileConsole console(messages, file.input);
  const std::optional<std::string> unapplied = tables_not_applied(plan, file.input);
  if (tables.mends && file.kind == decadal::SeriesKind::chronology) {
    console.say("a chronology's index cannot be mended: --mend takes measurement files; " + *unapplied + "; " +
                file.input + " not written");
    account_for_every_series(file, tables, files);
    return FileOutcome{file, FileEnd::refused, {}, {}, {}};
  }
  EchoLines echo(report, file);
  RedatingFront front(file.input, file.outputs, redating_settings(plan, file, tables, echo), files, console);
  front.name_unapplied_tables(unapplied);
  RedatingWork work(front);
  const BatchFileEnd end = run_batch_file(file.input, files, console, front, work);
  if (front.read_in_part()) account_for_every_series(file, tables, files);
  return FileOutcome{file, file_end(end), end.written, end.counts, {}};
}

}  // namespace

// Each entry of a table that named no series of any file, said under the
// table's name. Gives true when there was none.
template <typename Table>
bool every_entry_matched(const Table& table, const std::string& name, RunReport& report) {
  const auto unmatched = table.unmatched();
  for (const auto* entry : unmatched) {
    report.say(name, "line " + std::to_string(entry->line) + ": no series named " + entry->id);
  }
  return unmatched.empty();
}

int run_batch(const RunPlan& plan, FileSystem& files, RunReport& report) {
  std::optional<MendsTable> mends;
  if (!plan.mends.empty()) {
    mends = load_mends_table(plan.mends, files, report);
    if (!mends) return 1;
  }
  std::optional<YearsTable> table;
  if (plan.years.from == YearsFrom::table) {
    table = load_years_table(plan.years.table, files, report);
    if (!table) return 1;
  }
  std::atomic<bool> some_series_unknown = false;
  const Tables tables{table ? &*table : nullptr, mends ? &*mends : nullptr, &some_series_unknown};
  bool all_written = run_each_file(plan, report, [&](const PlannedFile& file, RunReport& file_report) {
    return run_file(plan, file, tables, files, file_report);
  });
  // Files refused before their runs: none of their series was read.
  for (const PlannedFile& file : plan.files) {
    if (file.refused_output && !file.same_as) account_for_every_series(file, tables, files);
  }
  // The files that were not read through have said that the tables were
  // not applied to them.
  if (some_series_unknown) return 1;
  if (mends) all_written = every_entry_matched(*mends, plan.mends, report) && all_written;
  if (table) all_written = every_entry_matched(*table, plan.years.table, report) && all_written;
  return all_written ? 0 : 1;
}

}  // namespace driver

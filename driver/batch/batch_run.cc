/*
 * Re-dates the files of a plan and turns the result into an exit status. The tables of years and
 * mends are loaded once and shared by the runs of all files; each file gets its own messages,
 * echo, front and work, joined by run_batch_file. After the files have run, the tables are asked
 * whether their entries were matched, so files whose series were not all read must first be
 * accounted for.
 */
#include "driver/batch/batch_run.h"

#include <optional>
#include <string>

#include "driver/batch/each_file.h"
#include "driver/batch/file_lines.h"
#include "driver/batch/redating_tables.h"
#include "driver/redating/redating_work.h"
#include "driver/run/batch_file.h"
#include "driver/run/file_run.h"
#include "ringmend/series_kinds.h"
#include "ringmend/writable_years.h"

namespace driver {

using namespace recordio;

namespace {

// The one number in `years.years` is a last year or a shift, as `years.from` says; `table` is used
// only for the remaining case.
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

// The settings returned point to `echo` when the run is verbose, so `echo` must outlive the front
// that takes them.
SettledRun redating_settings(const RunPlan& plan, const PlannedFile& file, RedatingTables& tables, EchoLines& echo) {
  RunSettings settings;
  settings.kind = file.kind;
  settings.mends_name = plan.mends;
  if (tables.years()) settings.years_name = plan.years.table;
  settings.reverse = plan.reverse;
  settings.report = plan.report;
  settings.plot = plan.plot;
  settings.echo = plan.verbosity == Verbosity::verbose ? EchoPlace{EchoPlace::stream, &echo}
                                                       : EchoPlace{EchoPlace::nowhere, nullptr};
  settings.refuse_unwritable_years = true;
  return {settings, {new_years_of(plan.years, tables.years()), tables.mends()}};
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

FileOutcome run_file(const RunPlan& plan, const PlannedFile& file, RedatingTables& tables, FileSystem& files,
                     RunReport& report) {
  FileMessages messages(report, file);
  FileConsole console(messages, file.input);
  const std::optional<std::string> unapplied = tables_not_applied(plan, file.input);
  // Only kinds of file that take mends go on when a mends table is loaded. Reading `*unapplied`
  // relies on tables_not_applied giving a text whenever there are mends.
  if (tables.mends() && !ringmend::takes_mends(ringmend::kind_of(file.kind))) {
    console.say("a chronology's index cannot be mended: --mend takes measurement files; " + *unapplied + "; " +
                file.input + " not written");
    // This return comes before the file is read by its run, so its series are accounted for here.
    tables.account_for_every_series(file, files);
    return FileOutcome{file, FileEnd::refused, {}, {}, {}};
  }
  EchoLines echo(report, file);
  RedatingFront front(file.input, file.outputs, redating_settings(plan, file, tables, echo), files, console);
  front.name_unapplied_tables(unapplied);
  RedatingWork work(front);
  const BatchFileEnd end = run_batch_file(file.input, files, console, front, work);
  // The work met only some of the series of such a file; the rest could otherwise look like table
  // entries that match nothing.
  if (front.read_in_part()) tables.account_for_every_series(file, files);
  return FileOutcome{file, file_end(end), end.written, end.counts, {}};
}

}  // namespace

int run_batch(const RunPlan& plan, FileSystem& files, FileTurns turns, RunReport& report) {
  RedatingTables tables;
  if (!tables.load(plan, files, report)) return 1;
  // With FileTurns::on_threads this may run for several files at once, all with the same `tables`.
  const bool all_written = run_each_file(plan, turns, report, [&](const PlannedFile& file, RunReport& file_report) {
    return run_file(plan, file, tables, files, file_report);
  });
  // Files refused before their runs: none of their series was read.
  for (const PlannedFile& file : plan.files) {
    // A file named twice is left out, as the file named before it stands for its series.
    if (file.refused_output && !file.same_as) tables.account_for_every_series(file, files);
  }
  // The files that were not read through have said that the tables were
  // not applied to them.
  if (tables.some_series_unknown()) return 1;
  // The entries are checked before `all_written` is looked at, so that unmatched ones are still
  // reported when some file failed.
  return tables.every_entry_matched(plan, report) && all_written ? 0 : 1;
}

}  // namespace driver

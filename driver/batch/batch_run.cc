#include "driver/batch/batch_run.h"

#include <optional>
#include <string>

#include "driver/batch/each_file.h"
#include "driver/batch/file_lines.h"
#include "driver/redating/redating_work.h"
#include "driver/run/batch_file.h"
#include "driver/run/file_run.h"
#include "driver/tables/years_table.h"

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

RunSettings redating_settings(const RunPlan& plan, const PlannedFile& file, YearsTable* table, EchoLines& echo) {
  RunSettings settings;
  settings.kind = file.kind;
  settings.new_years = new_years_of(plan.years, table);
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
    console().say("series " + std::string(id) + " would be written with the year " + std::to_string(year) +
                  ", which no decadal file can hold; " + input() + " not written");
  }
};

FileOutcome run_file(const RunPlan& plan, const PlannedFile& file, YearsTable* table, FileSystem& files,
                     RunReport& report) {
  FileMessages messages(report, file);
  FileConsole console(messages, file.input);
  EchoLines echo(report, file);
  RedatingFront front(file.input, file.outputs, redating_settings(plan, file, table, echo), files, console);
  RedatingWork work(front);
  const BatchFileEnd end = run_batch_file(file.input, files, console, front, work);
  return FileOutcome{file, file_end(end), end.written, end.counts, {}};
}

}  // namespace

int run_batch(const RunPlan& plan, FileSystem& files, RunReport& report) {
  std::optional<YearsTable> table;
  if (plan.years.from == YearsFrom::table) {
    table = load_years_table(plan.years.table, files, report);
    if (!table) return 1;
  }
  bool all_written = run_each_file(plan, report, [&](const PlannedFile& file, RunReport& file_report) {
    return run_file(plan, file, table ? &*table : nullptr, files, file_report);
  });
  if (table) {
    for (const YearsTable::Entry* entry : table->unmatched()) {
      report.say(plan.years.table, "line " + std::to_string(entry->line) + ": no series named " + entry->id);
      all_written = false;
    }
  }
  return all_written ? 0 : 1;
}

}  // namespace driver

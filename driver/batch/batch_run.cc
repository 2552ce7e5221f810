#include "driver/batch/batch_run.h"

#include <optional>
#include <string>

#include "driver/run/batch_file.h"
#include "driver/base/batch_messages.h"
#include "driver/run/file_run.h"
#include "driver/redating/redating_work.h"
#include "driver/tables/years_table.h"

namespace driver {

using namespace recordio;

namespace {

NewYears new_years_of(const BatchOptions& options, YearsTable* table) {
  switch (options.years_from) {
    case YearsFrom::last_year:
      return SameYearForAll{options.years};
    case YearsFrom::shift:
      return ShiftBy{options.years};
    case YearsFrom::table:
      break;
  }
  return FromTable{table};
}

RunSettings redating_settings(const BatchOptions& options, YearsTable* table, const std::string& input,
                              EchoLines& echo) {
  RunSettings settings;
  settings.kind = options.kind.value_or(kind_for_name(input));
  settings.new_years = new_years_of(options, table);
  settings.reverse = options.reverse;
  settings.report = options.report;
  settings.plot = options.plot;
  settings.echo = options.verbosity == Verbosity::verbose ? EchoPlace{EchoPlace::stream, &echo}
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

std::string summary_line(const RunFiles& files, const RunCounts& counts) {
  const OutputNames& names = files.outputs;
  std::string line = files.input + ": " + std::to_string(counts.nfromfile) + " series written to " + names.output;
  if (!names.report.empty()) line += ", report to " + names.report;
  if (!names.plot.empty()) line += ", plot to " + names.plot;
  return line + "\n";
}

// True when the file was read and everything asked of it written.
bool run_file(const BatchOptions& options, YearsTable* table, const std::string& input, FileSystem& files,
              BatchMessages& messages, const StandardStreams& streams) {
  FileConsole console(messages, input);
  EchoLines echo(streams.out);
  RedatingFront front(input, batch_outputs(options, input), redating_settings(options, table, input, echo), files,
                      console);
  RedatingWork work(front);
  const BatchFileEnd end = run_batch_file(input, files, console, front, work);
  if (!end.succeeded) return false;
  if (options.verbosity != Verbosity::quiet) streams.out.write(summary_line(end.files, end.counts));
  return true;
}

}  // namespace

int run_batch(const BatchOptions& options, FileSystem& files, const StandardStreams& streams) {
  BatchMessages messages(streams.err);
  std::optional<YearsTable> table;
  if (options.years_from == YearsFrom::table) {
    table = load_years_table(options.years_table, files, messages);
    if (!table) return 1;
  }
  bool all_written = run_every_file(options, files, messages, streams, [&](const std::string& file) {
    return run_file(options, table ? &*table : nullptr, file, files, messages, streams);
  });
  if (table) {
    for (const YearsTable::Entry* entry : table->unmatched()) {
      messages.say(options.years_table, "line " + std::to_string(entry->line) + ": no series named " + entry->id);
      all_written = false;
    }
  }
  return all_written ? 0 : 1;
}

}  // namespace driver

#include "driver/batch_run.h"

#include <optional>
#include <string>

#include "driver/batch_messages.h"
#include "driver/file_run.h"
#include "driver/years_table.h"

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

// One file of the command line as a front of the file run: everything is
// known beforehand, and a problem is said under the file's name.
class BatchFront : public RunFront {
 public:
  BatchFront(const BatchOptions& options, YearsTable* table, const std::string& input, FileConsole& console,
             EchoLines& echo)
      : options_(options), table_(table), input_(input), console_(console), echo_(echo) {}

  RunFiles name_files(Channels&) override {
    return {input_, output_names_for(input_, options_.report == ReportPlace::separate, options_.plot)};
  }

  bool input_found(Channels& channels, const RunFiles&) override {
    if (channels.exists(input_)) return true;
    console_.say("no such file");
    return false;
  }

  void refuse_output(Channels&, const RunFiles&, std::string_view output) override {
    console_.say("output file " + std::string(output) + " would overwrite the input file");
  }

  RunSettings settle(Channels&, const RunFiles&) override {
    RunSettings settings;
    settings.kind = options_.kind.value_or(kind_for_name(input_));
    settings.new_years = new_years_of(options_, table_);
    settings.reverse = options_.reverse;
    settings.report = options_.report;
    settings.plot = options_.plot;
    settings.echo = options_.verbosity == Verbosity::verbose ? EchoPlace{EchoPlace::stream, &echo_}
                                                             : EchoPlace{EchoPlace::nowhere, nullptr};
    return settings;
  }

 private:
  const BatchOptions& options_;
  YearsTable* table_;
  const std::string& input_;
  FileConsole& console_;
  EchoLines& echo_;
};

std::string summary_line(const FileRun& run) {
  const OutputNames& names = run.files().outputs;
  std::string line =
      run.files().input + ": " + std::to_string(run.counts().nfromfile) + " series written to " + names.output;
  if (!names.report.empty()) line += ", report to " + names.report;
  if (!names.plot.empty()) line += ", plot to " + names.plot;
  return line + "\n";
}

// True when the file was read and everything asked of it written.
bool run_file(const BatchOptions& options, YearsTable* table, const std::string& input, FileSystem& files,
              BatchMessages& messages, const StandardStreams& streams) {
  FileConsole console(messages, input);
  EchoLines echo(streams.out);
  Channels channels(console, files);
  BatchFront front(options, table, input, console, echo);
  FileRun run(channels, files, front);
  const RunEnding ending = run.run();
  if (ending.how == RunEnding::completed) {
    if (options.verbosity != Verbosity::quiet) streams.out.write(summary_line(run));
    return true;
  }
  if (ending.output_cut) console.say(run.files().outputs.output + " holds only what was written before the stop");
  return false;
}

}  // namespace

int run_batch(const BatchOptions& options, FileSystem& files, const StandardStreams& streams) {
  BatchMessages messages(streams.err);
  std::optional<YearsTable> table;
  if (options.years_from == YearsFrom::table) {
    table = load_years_table(options.years_table, files, messages);
    if (!table) return 1;
  }
  bool all_written = true;
  for (const std::string& file : options.files) {
    all_written = run_file(options, table ? &*table : nullptr, file, files, messages, streams) && all_written;
    streams.out.flush();
  }
  if (table) {
    for (const YearsTable::Entry* entry : table->unmatched()) {
      messages.say(options.years_table, "line " + std::to_string(entry->line) + ": no series named " + entry->id);
      all_written = false;
    }
  }
  return all_written ? 0 : 1;
}

}  // namespace driver

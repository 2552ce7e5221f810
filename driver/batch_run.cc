/*
 * Runs the files of a batch and turns their outcomes into one exit status. run_batch first loads
 * the years table, if one is asked for, and compares each file's output names with the run's
 * inputs; then it takes the files in turn, run_file doing the work of one. run_file drives a
 * FileRun through BatchFront, which answers from the options, and only afterwards lets the outputs
 * take their names. The files share one years table, so its unmatched entries are asked for last.
 */
#include "driver/batch_run.h"

#include <optional>
#include <string>
#include <vector>

#include "driver/batch_messages.h"
#include "driver/file_run.h"
#include "driver/redating_work.h"
#include "driver/whole_outputs.h"
#include "driver/readable_input.h"
#include "driver/years_table.h"

namespace driver {

using namespace recordio;

namespace {

OutputNames batch_outputs(const BatchOptions& options, const std::string& input) {
  return output_names_for(input, options.report == ReportPlace::separate, options.plot);
}

// options.years is a year to end in for the first case and a distance to move for the second. The
// table pointer is used only in the last, where it is not null: run_batch gives up when the table
// cannot be loaded.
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
  // Copies nothing, so the options, the input name, the console and the echo all have to outlive
  // the front.
  BatchFront(const BatchOptions& options, YearsTable* table, const std::string& input, FileSystem& files,
             FileConsole& console, EchoLines& echo)
      : options_(options), table_(table), input_(input), files_(files), console_(console), echo_(echo) {}

  RunFiles name_files(Channels&) override {
    return {input_, batch_outputs(options_, input_), FileNames::as_given};
  }

  bool input_found(Channels&, const RunFiles&) override {
    const auto why = why_unreadable(files_, input_);
    if (why) console_.say(*why);
    return !why;
  }

  void refuse_output(Channels&, const RunFiles&, std::string_view output) override {
    console_.say("output file " + std::string(output) + " would overwrite the input file");
  }

  void refuse_series(Channels&, std::string_view id, int64_t year) override {
    console_.say("series " + std::string(id) + " would be written with the year " + std::to_string(year) +
                 ", which no decadal file can hold; " + input_ + " not written");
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
    settings.refuse_unwritable_years = true;
    return settings;
  }

 private:
  const BatchOptions& options_;
  YearsTable* table_;
  const std::string& input_;
  FileSystem& files_;
  FileConsole& console_;
  EchoLines& echo_;
};

// The report and the plot are mentioned only when they have a name. With 12 series and all three
// outputs: "site1.rwl: 12 series written to site1.rwl_inc.txt, report to site1.rwl_report.txt,
// plot to site1.rwl_spans.svg".
std::string summary_line(const RunFiles& files, const RunCounts& counts) {
  const OutputNames& names = files.outputs;
  std::string line = files.input + ": " + std::to_string(counts.nfromfile) + " series written to " + names.output;
  if (!names.report.empty()) line += ", report to " + names.report;
  if (!names.plot.empty()) line += ", plot to " + names.plot;
  return line + "\n";
}

// True when the file was read and everything asked of it written. The
// outputs are new files until the run ends; then they take their names, or
// go when the run failed.
bool run_file(const BatchOptions& options, YearsTable* table, const std::string& input, FileSystem& files,
              BatchMessages& messages, const StandardStreams& streams) {
  FileConsole console(messages, input);
  WholeOutputs outputs(files, input);
  // These three stand outside the block because the run they are taken from is destroyed at its
  // end, and has to be before the outputs are put in place or given up.
  RunEnding ending;
  RunFiles named;
  RunCounts counts;
  {
    EchoLines echo(streams.out);
    Channels channels(console, outputs, FileNames::as_given);
    BatchFront front(options, table, input, files, console, echo);
    RedatingWork work(front);
    FileRun run(channels, outputs, front, work);
    ending = run.run();
    named = run.files();
    counts = run.counts();
  }  // every file the run left open is closed
  // A stopped run still has its outputs put in place, which keeps what was written before the
  // stop; further down it counts as failed all the same.
  const bool ended_well = ending.how == RunEnding::completed || ending.how == RunEnding::stopped;
  const auto not_written = ended_well ? outputs.put_in_place() : outputs.give_up();
  for (const WholeOutputs::NotWritten& output : not_written) console.say(WholeOutputs::not_written(output));
  if (!ended_well || !not_written.empty()) return false;
  if (ending.how == RunEnding::stopped) {
    console.say(named.outputs.output + " holds only what was written before the stop");
    return false;
  }
  if (counts.nfromfile == 0) {
    console.say("no series read");
    return false;
  }
  if (options.verbosity != Verbosity::quiet) streams.out.write(summary_line(named, counts));
  return true;
}

// The first output of `file` that is one of the run's inputs (its own input
// aside, which its run refuses itself): `file` is then not run at all.
std::optional<std::string> output_among_inputs(const BatchOptions& options, const std::string& file,
                                               FileSystem& files) {
  std::vector<const std::string*> inputs;
  // Compared by address, not by name: `file` must be the element of options.files itself, and a
  // name given twice counts its other mention as an input. With the files a and a_inc.txt, the
  // output of a is the second input, so a is refused and a_inc.txt can still run.
  for (const std::string& other : options.files)
    if (&other != &file) inputs.push_back(&other);
  if (options.years_from == YearsFrom::table) inputs.push_back(&options.years_table);
  for (const std::string* input : inputs) {
    if (auto output = output_over_input(files, FileNames::as_given, *input, batch_outputs(options, file)))
      return output;
  }
  return std::nullopt;
}

}  // namespace

int run_batch(const BatchOptions& options, FileSystem& files, const StandardStreams& streams) {
  BatchMessages messages(streams.err);
  std::optional<YearsTable> table;
  if (options.years_from == YearsFrom::table) {
    table = load_years_table(options.years_table, files, messages);
    if (!table) return 1;
  }
  // Every output is held against every input before the first is written.
  std::vector<std::optional<std::string>> refused;
  // One entry a file, in the same order, so that refused[k] below answers for options.files[k].
  for (const std::string& file : options.files) refused.push_back(output_among_inputs(options, file, files));
  bool all_written = true;
  for (size_t k = 0; k < options.files.size(); ++k) {
    const std::string& file = options.files[k];
    if (refused[k]) {
      messages.say(file, "its output " + *refused[k] + " is also an input of this run; " + file + " not written");
      all_written = false;
      continue;
    }
    // run_file stands left of the && so that it is called even after a failure; the other way
    // round, the first failed file would keep all later ones from running.
    all_written = run_file(options, table ? &*table : nullptr, file, files, messages, streams) && all_written;
    streams.out.flush();
  }
  if (table) {
    // Known only after the loop, as an identifier missing from one file may turn up in a later
    // one. A leftover entry makes the status 1 even when every file was written.
    for (const YearsTable::Entry* entry : table->unmatched()) {
      messages.say(options.years_table, "line " + std::to_string(entry->line) + ": no series named " + entry->id);
      all_written = false;
    }
  }
  return all_written ? 0 : 1;
}

}  // namespace driver

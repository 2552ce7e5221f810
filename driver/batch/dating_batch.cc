#include "driver/batch/dating_batch.h"

#include <optional>
#include <string>

#include "driver/run/batch_file.h"
#include "driver/base/batch_messages.h"
#include "driver/dating/dating_master.h"
#include "driver/dating/dating_work.h"
#include "driver/run/file_run.h"
#include "driver/dating/master_file.h"

namespace driver {

using namespace recordio;

namespace {

std::string summary_line(const BatchFileEnd& end, int32_t dated) {
  const OutputNames& names = end.files.outputs;
  std::string line = end.files.input + ": " + std::to_string(end.counts.nfromfile) + " series, " +
                     std::to_string(dated) + " dated; dates to " + names.output + ", report to " + names.report;
  if (!names.plot.empty()) line += ", plot to " + names.plot;
  return line + "\n";
}

// True when the file was read and its dates and report written.
bool date_file(const BatchOptions& options, const DatingMaster& master, const std::string& input, FileSystem& files,
               BatchMessages& messages, const StandardStreams& streams, const DatedFileListener& dated) {
  FileConsole console(messages, input);
  RunSettings settings;
  settings.kind = options.kind.value_or(kind_for_name(input));
  settings.plot = options.plot;
  BatchFileFront front(input, batch_outputs(options, input), settings, files, console);
  DatingWork work(master, options.dating->settings);
  const BatchFileEnd end = run_batch_file(input, files, console, front, work);
  if (!end.succeeded) {
    // Dating writes only once the whole file is read.
    if (end.ending.how == RunEnding::stopped) console.say("no dates written: the reading stopped");
    return false;
  }
  if (options.verbosity == Verbosity::verbose) streams.out.write(input + ":\n" + work.texts().placements);
  if (options.verbosity != Verbosity::quiet) streams.out.write(summary_line(end, work.texts().dated));
  if (dated) dated(input, work.texts());
  return true;
}

}  // namespace

int run_dating_batch(const BatchOptions& options, FileSystem& files, const StandardStreams& streams,
                     const DatedFileListener& dated) {
  BatchMessages messages(streams.err);
  const DatingOptions& dating = *options.dating;
  std::optional<MasterFile> file = read_master_file(dating, files, messages);
  if (!file) return 1;
  std::string problem;
  const std::optional<DatingMaster> master = DatingMaster::build(*file, dating.settings.min_overlap, problem);
  file.reset();  // the master holds what it needs of the values
  if (!master) {
    messages.say(dating.master, problem);
    return 1;
  }
  const bool all_dated = run_every_file(options, files, messages, streams, [&](const std::string& input) {
    return date_file(options, *master, input, files, messages, streams, dated);
  });
  return all_dated ? 0 : 1;
}

}  // namespace driver

#include "driver/batch/dating_batch.h"

#include <optional>
#include <string>

#include "driver/batch/each_file.h"
#include "driver/batch/file_lines.h"
#include "driver/dating/dating_master.h"
#include "driver/dating/dating_work.h"
#include "driver/dating/master_file.h"
#include "driver/run/batch_file.h"
#include "driver/run/file_run.h"

namespace driver {

using namespace recordio;

namespace {

FileOutcome date_file(const RunPlan& plan, const DatingMaster& master, const PlannedFile& file, FileSystem& files,
                      RunReport& report) {
  FileMessages messages(report, file);
  FileConsole console(messages, file.input);
  RunSettings settings;
  settings.kind = file.kind;
  settings.plot = plan.plot;
  BatchFileFront front(file.input, file.outputs, settings, files, console);
  DatingWork work(master, plan.master->settings);
  const BatchFileEnd end = run_batch_file(file.input, files, console, front, work);
  FileOutcome outcome{file, file_end(end), end.written, end.counts, {}};
  if (!end.succeeded) {
    // Dating writes only once the whole file is read.
    if (end.ending.how == RunEnding::stopped) console.say("no dates written: the reading stopped");
    return outcome;
  }
  const DatingTexts& texts = work.texts();
  outcome.dating = DatedFile{texts.dated, texts.placements, texts.placement_rows};
  return outcome;
}

}  // namespace

int run_dating_batch(const RunPlan& plan, FileSystem& files, RunReport& report) {
  const MasterSource& source = *plan.master;
  std::optional<MasterFile> file = read_master_file(source.name, source.kind, files, report);
  if (!file) return 1;
  MasterBuild built = DatingMaster::build(*file, source.settings.min_overlap);
  file.reset();  // the master holds what it needs of the values
  if (!built.master) {
    report.say(source.name, built.problem);
    return 1;
  }
  const DatingMaster& master = *built.master;
  const bool all_dated = run_each_file(plan, report, [&](const PlannedFile& input, RunReport& file_report) {
    return date_file(plan, master, input, files, file_report);
  });
  return all_dated ? 0 : 1;
}

}  // namespace driver

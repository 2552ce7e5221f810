#include "driver/batch/dating_batch.h"

#include <optional>
#include <string>

#include "driver/batch/each_file.h"
#include "driver/batch/file_lines.h"
#include "driver/against_master/dating_work.h"
#include "driver/against_master/master_build.h"
#include "driver/against_master/master_file.h"
#include "driver/outputs/output_name.h"
#include "driver/run/batch_file.h"
#include "driver/run/file_series.h"
#include "driver/run/file_run.h"

namespace driver {

using namespace recordio;

namespace {

// The series of `file`, read before it is dated so that the dating's progress
// can be told as a part of all of them; 0 when the reading gives none.
int64_t series_in(const PlannedFile& file, FileSystem& files) {
  NoMessages unsaid;
  const auto series = read_file_series(file.input, file.kind, false, files, unsaid);
  return series ? static_cast<int64_t>(series->size()) : 0;
}

FileOutcome date_file(const RunPlan& plan, const RunMaster& master, const PlannedFile& file, FileSystem& files,
                      RunReport& report) {
  FileMessages messages(report, file);
  FileConsole console(messages, file.input);
  RunSettings settings;
  settings.kind = file.kind;
  settings.plot = plan.plot;
  BatchFileFront front(file.input, file.outputs, {settings, {}}, files, console);
  DatingWork work(master, plan.master->settings, plan.master->min_gain);
  if (names_same_file(files, FileNames::as_given, file.input, plan.master->name)) work.check_whole_file();
  if (const int64_t total = report.tells_series_progress() ? series_in(file, files) : 0; total > 0)
    work.tell_progress([&report, &file, total](int64_t done) { report.series_progress(file, done, total); });
  const BatchFileEnd end = run_batch_file(file.input, files, console, front, work);
  FileOutcome outcome{file, file_end(end), end.written, end.counts, {}};
  if (!end.succeeded) return outcome;
  const DatingTexts& texts = work.texts();
  outcome.dating = DatedFile{texts.dated, texts.mended, texts.placements, texts.placement_rows};
  return outcome;
}

}  // namespace

int run_dating_batch(const RunPlan& plan, FileSystem& files, FileTurns turns, RunReport& report) {
  const MasterSource& source = *plan.master;
  std::optional<MasterFile> file = read_master_file(source.name, source.kind, files, report);
  if (!file) return 1;
  MasterBuild built = build_master(*file, source.settings.min_overlap);
  file.reset();  // the master holds what it needs of the values
  if (!built.master) {
    report.say(source.name, built.problem);
    return 1;
  }
  const RunMaster& master = *built.master;
  const bool all_dated = run_each_file(plan, turns, report, [&](const PlannedFile& input, RunReport& file_report) {
    return date_file(plan, master, input, files, file_report);
  });
  return all_dated ? 0 : 1;
}

}  // namespace driver

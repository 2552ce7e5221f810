#include "driver/batch/dating_batch.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>

#include "driver/against_master/dating_work.h"
#include "driver/against_master/master_build.h"
#include "driver/against_master/master_file.h"
#include "driver/batch/each_file.h"
#include "driver/batch/file_lines.h"
#include "driver/outputs/output_name.h"
#include "driver/run/batch_file.h"
#include "driver/run/file_run.h"
#include "driver/run/file_series.h"

namespace driver {

using namespace recordio;

namespace {

// The series of `file`, read before it is dated so that the dating's progress
// can be told as a part of all of them; 0 when the reading gives none.
int64_t series_in(const PlannedFile& file, FileSystem& files) {
  // What this first reading says is dropped: the file is read again for the dating, and that run
  // has a console to say it on.
  NoMessages unsaid;
  const auto series = read_file_series(file.input, file.kind, false, files, unsaid);
  return series ? static_cast<int64_t>(series->size()) : 0;
}

// How the files of a run met the identifier of --series-plot: some file
// holds it, some file could not draw it. Files may run on several threads.
struct PlotsFound {
  std::atomic<bool> named{false};
  std::atomic<bool> refused{false};
};

// Says why the series plot of `file` was not drawn, when it was not.
void tell_plot(const DatingWork& work, const PlannedFile& file, const std::string& id, FileConsole& console,
               PlotsFound& found) {
  if (work.plotted().found() > 0) found.named = true;
  if (const auto why = work.plotted().refusal(file.input)) {
    console.say("--series-plot " + id + ": " + *why + "; " + file.outputs.series_plot + " not written");
    found.refused = true;
  }
}

FileOutcome date_file(const RunPlan& plan, const RunMaster& master, const PlannedFile& file, FileSystem& files,
                      RunReport& report, PlotsFound& found, unsigned threads) {
  FileMessages messages(report, file);
  FileConsole console(messages, file.input);
  RunSettings settings;
  settings.kind = file.kind;
  settings.plot = plan.plot;
  BatchFileFront front(file.input, file.outputs, {settings, {}}, files, console);
  const MasterSource& source = *plan.master;
  const bool itself = names_same_file(files, FileNames::as_given, file.input, source.name);
  dating::SeriesDatingSettings dating{source.settings, source.segments, source.min_gain};
  dating.outer_year_known = source.outer_year_known.value_or(itself);  // a file's own series end where they stand
  DatingWork work(master, dating, {source.tables, source.series_plot}, threads);
  if (itself) work.check_whole_file();
  if (const int64_t total = report.tells_series_progress() ? series_in(file, files) : 0; total > 0)
    work.tell_progress([&report, &file, total](int64_t done) { report.series_progress(file, done, total); });
  const BatchFileEnd end = run_batch_file(file.input, files, console, front, work);
  FileOutcome outcome{file, file_end(end), end.written, end.counts, {}};
  if (!end.succeeded) return outcome;
  if (!source.series_plot.empty()) tell_plot(work, file, source.series_plot, console, found);
  const DatingTexts& texts = work.texts();
  outcome.dating = DatedFile{texts.dated, texts.mended, texts.placements, texts.placement_rows};
  return outcome;
}

// The master's indices serve the bench view of a series, and the summary of
// a file dated against another master.
bool needs_indices(const RunPlan& plan, FileSystem& files) {
  const MasterSource& source = *plan.master;
  if (!source.series_plot.empty()) return true;
  if (!source.tables) return false;
  const auto other_master = [&](const PlannedFile& file) {
    return !names_same_file(files, FileNames::as_given, file.input, source.name);
  };
  return std::any_of(plan.files.begin(), plan.files.end(), other_master);
}

}  // namespace

int run_dating_batch(const RunPlan& plan, FileSystem& files, FileTurns turns, RunReport& report) {
  const MasterSource& source = *plan.master;
  std::optional<MasterFile> file = read_master_file(source.name, source.kind, files, report);
  if (!file) return 1;
  MasterBuild built = build_master(*file, source.settings.min_overlap);
  if (!built.master) {
    report.say(source.name, built.problem);
    return 1;
  }
  if (needs_indices(plan, files)) built.master->indices = master_indices(*file, source.tables);
  file.reset();  // the master holds what it needs of the values
  const RunMaster& master = *built.master;
  PlotsFound found;
  const bool all_dated = run_each_file(plan, turns, report, [&](const PlannedFile& input, RunReport& file_report) {
    return date_file(plan, master, input, files, file_report, found, series_jobs(plan, turns));
  });
  if (!source.series_plot.empty() && !found.named) {
    report.say("--series-plot " + source.series_plot + " names no series of the files dated");
  }
  const bool every_plot = source.series_plot.empty() || (found.named && !found.refused);
  return all_dated && every_plot ? 0 : 1;
}

}  // namespace driver

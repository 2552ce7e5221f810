#include "driver/file_run.h"

#include <memory>
#include <span>
#include <string>

#include "decadal/line_years.h"
#include "decadal/trrw.h"
#include "driver/run_guard.h"
#include "driver/series_edit.h"
#include "driver/spans_plot_file.h"

namespace driver {

using namespace recordio;

namespace {

// The channels of a run's files. The reader, the writer and the report are
// handed these numbers.
constexpr int32_t kInputChannel = 13;
constexpr int32_t kOutputChannel = 15;
constexpr int32_t kReportChannel = 16;
constexpr int32_t kPlotChannel = 17;
constexpr int32_t kEchoChannel = 18;

const Layout kReportSkipped =
    layout(skip(2), " Common interval report skipped: over " + std::to_string(kSeriesCapacity) + " series");

// The tables' slot 1 is their element 1: the report reads from there.
template <typename Table>
auto report_slots(const Table& table) {
  return std::span(table).subspan(1, kSeriesCapacity);
}

}  // namespace

RunEnding FileRun::run() {
  RunEnding ending;
  const std::optional<int> ended = run_guarded(channels_, [&] { ending.how = run_steps(); });
  if (ended) ending = {*ended == 0 ? RunEnding::stopped : RunEnding::failed, *ended, false};
  ending.output_cut = output_open_;
  return ending;
}

RunEnding::How FileRun::run_steps() {
  files_ = front_.name_files(channels_);
  if (const RunEnding::How refused = open_files(); refused != RunEnding::completed) return refused;
  settings_ = front_.settle(channels_, files_);

  const std::unique_ptr<SeriesTables> tables = make_series_tables();
  counts_ = {};
  if (!read_every_series(*tables)) return RunEnding::refused;
  channels_.close(kInputChannel);
  front_.input_read(channels_, counts_);

  const auto summary = report(*tables);
  channels_.close(kOutputChannel);
  output_open_ = false;
  if (settings_.plot) plot(summary);
  if (echo_channel_ == kEchoChannel) channels_.close(kEchoChannel);
  front_.files_written(channels_, counts_);
  return RunEnding::completed;
}

// The input, then the output; refused when the input is missing or an output
// would write over it.
RunEnding::How FileRun::open_files() {
  if (!front_.input_found(channels_, files_)) return RunEnding::refused;
  channels_.open(kInputChannel, files_.input, OpenStatus::old_file);
  if (const auto over = output_over_input(file_system_, files_.names, files_.input, files_.outputs)) {
    front_.refuse_output(channels_, files_, *over);
    return RunEnding::refused;
  }
  channels_.open(kOutputChannel, files_.outputs.output, OpenStatus::unknown);
  output_open_ = true;
  return RunEnding::completed;
}

void FileRun::open_echo_channel() {
  switch (settings_.echo.where) {
    case EchoPlace::console:
      echo_channel_ = kConsole;
      break;
    case EchoPlace::stream:
      channels_.attach(kEchoChannel, std::make_unique<ConsoleChannel>(*settings_.echo.stream_terminal));
      echo_channel_ = kEchoChannel;
      break;
    case EchoPlace::nowhere:
      echo_channel_.reset();
      break;
  }
}

// Reads, edits and writes every series; false when a series was refused.
bool FileRun::read_every_series(SeriesTables& tables) {
  open_echo_channel();
  decadal::Trrw trrw(channels_);
  const std::string_view read_mode = settings_.kind ? settings_.kind->read_mode() : std::string_view();
  // Only a chronology is written as one: every other kind answer reads nothing.
  const decadal::SeriesKind written = settings_.kind.value_or(decadal::SeriesKind::measurement);
  for (;;) {
    const int32_t t = SeriesTables::slot_for(wrap_add(counts_.ntotal, 1));
    trrw.trrw(tables.slot(t, counts_.nread), kInputChannel, read_mode);
    if (counts_.nread <= 0) return true;
    const int32_t old_fyom = edit_series(channels_, tables, t, settings_.reverse, settings_.new_years, echo_channel_);
    if (settings_.refuse_unwritable_years && !years_fit(tables, t)) return false;
    trrw.trrw(tables.slot(t, counts_.nread), kOutputChannel, written.write_mode());
    if (settings_.plot) {
      spans_.push_back({std::string(trim_trailing(view(tables.id[t]))), tables.nval[t], old_fyom, tables.fyom[t]});
    }
    counts_.ntotal = wrap_add(counts_.ntotal, 1);
    counts_.nfromfile = wrap_add(counts_.nfromfile, 1);
  }
}

// True when every line of series t can carry its year; otherwise the front
// is told the first year that cannot be written.
bool FileRun::years_fit(const SeriesTables& tables, int32_t t) {
  if (tables.nval[t] < 1) return true;  // nothing is written
  const decadal::LineYears years = decadal::line_years(tables.fyom[t], tables.nval[t]);
  const int64_t* unwritable = !decadal::fits_year_columns(years.first)  ? &years.first
                              : !decadal::fits_year_columns(years.last) ? &years.last
                                                                         : nullptr;
  if (unwritable == nullptr) return true;
  front_.refuse_series(channels_, trim_trailing(view(tables.id[t])), *unwritable);
  return false;
}

// The common-interval report where the settings put it. Gives what the
// report says, for the plot.
std::optional<stats::CommonIntervalSummary> FileRun::report(const SeriesTables& tables) {
  switch (settings_.report) {
    case ReportPlace::end:
      return report_to(tables, kOutputChannel);
    case ReportPlace::separate: {
      // Opened even when the report is skipped, so that no older report stays beside the new output.
      channels_.open(kReportChannel, files_.outputs.report, OpenStatus::unknown);
      const auto summary = report_to(tables, kReportChannel);
      channels_.close(kReportChannel);
      return summary;
    }
    case ReportPlace::none:
      break;
  }
  if (!settings_.plot) return std::nullopt;
  return report_to(tables, std::nullopt);
}

// The report on `channel`, or without one only what it would say. Over
// kSeriesCapacity series it is skipped with a line on the console.
std::optional<stats::CommonIntervalSummary> FileRun::report_to(const SeriesTables& tables,
                                                               std::optional<int32_t> channel) {
  if (counts_.ntotal > kSeriesCapacity) {
    channels_.write(kConsole, kReportSkipped);
    return std::nullopt;
  }
  const auto fyom = report_slots(tables.fyom);
  const auto id = report_slots(tables.id);
  const auto nval = report_slots(tables.nval);
  if (!channel) return stats::summarise_common_interval(fyom, id, nval, counts_.ntotal);
  return stats::commint(channels_, kSeriesCapacity, fyom, id, nval, counts_.ntotal, *channel);
}

void FileRun::plot(const std::optional<stats::CommonIntervalSummary>& summary) {
  std::optional<PlotInterval> interval;
  if (summary && summary->readable && summary->best.rings > 0) {
    interval = PlotInterval{summary->best.first_year, summary->best.last_year, summary->best.series};
  }
  write_spans_plot(channels_, kPlotChannel, files_.outputs.plot, spans_svg(files_.input, spans_, interval));
}

}  // namespace driver

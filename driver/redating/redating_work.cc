#include "driver/redating/redating_work.h"

#include <memory>
#include <span>
#include <string>

#include "decadal/line_years.h"
#include "driver/redating/series_edit.h"
#include "driver/redating/series_mend.h"
#include "driver/run/file_series.h"
#include "driver/outputs/text_file.h"

namespace driver {

using namespace recordio;

namespace {

// The channel of the echo lines, beside those of the outputs.
constexpr int32_t kEchoChannel = 18;
// The record of changes, when the run keeps one.
constexpr int32_t kChangesChannel = 20;

const Layout kReportSkipped =
    layout(skip(2), " Common interval report skipped: over " + std::to_string(kSeriesCapacity) + " series");

// The tables' slot 1 is their element 1: the report reads from there.
template <typename Table>
auto report_slots(const Table& table) {
  return std::span(table).subspan(1, kSeriesCapacity);
}

}  // namespace

void RedatingWork::open_outputs(Channels& channels, const RunFiles& files) {
  files_ = &files;
  channels.open(kOutputChannel, files.outputs.output, OpenStatus::unknown);
  output_open_ = true;
}

// The two lines of every series go where the settings say.
void RedatingWork::begin(Channels& channels, const RunSettings& settings) {
  switch (settings.echo.where) {
    case EchoPlace::console:
      echo_channel_ = kConsole;
      break;
    case EchoPlace::stream:
      channels.attach(kEchoChannel, std::make_unique<ConsoleChannel>(*settings.echo.stream_terminal));
      echo_channel_ = kEchoChannel;
      break;
    case EchoPlace::nowhere:
      break;
  }
}

bool RedatingWork::take(Channels& channels, decadal::Trrw& trrw, const RunSettings& settings, RunState& state,
                        SeriesTables& tables, int32_t t) {
  const int32_t file_fyom = tables.fyom[t];
  if (state.mends && !mended(channels, trrw, settings, *state.mends, tables, t)) return false;
  const SeriesExtent before{"", tables.fyom[t], tables.nval[t]};
  edit_series(channels, tables, t, settings.reverse, state.new_years, echo_channel_);
  if (!files_->outputs.changes.empty()) {
    const SeriesExtent after{"", tables.fyom[t], tables.nval[t]};
    log_move(settings, state.new_years, tables, t,
             {before.first_year, before.last_year(), after.first_year, after.last_year()});
  }
  if (settings.refuse_unwritable_years && !years_fit(channels, tables, t)) return false;
  // Only a chronology is written as one: every other kind answer reads nothing.
  const decadal::SeriesKind written = settings.kind.value_or(decadal::SeriesKind::measurement);
  int32_t nread = 0;  // the writer does not use the series counter
  trrw.trrw(tables.slot(t, nread), kOutputChannel, written.write_mode());
  if (settings.plot) {
    spans_.push_back({std::string(trim_trailing(view(tables.id[t]))), tables.nval[t], file_fyom, tables.fyom[t]});
  }
  return true;
}

// The mends the table gives series t, applied first so that the new last
// year counts them. False when one cannot be, or the table names two series
// of the file, which it cannot tell apart.
bool RedatingWork::mended(Channels& channels, const decadal::Trrw& trrw, const RunSettings& settings, MendsTable& table,
                          SeriesTables& tables, int32_t t) {
  const std::string_view id = taken_id(tables, t);
  const std::vector<const MendsTable::Entry*> mends = table.mends_for(id);
  if (mends.empty()) return true;
  if (!mended_ids_.emplace(id).second) {
    front_.refuse_mend(channels, settings.mends_name + " line " + std::to_string(mends.front()->line) + ": " +
                                     std::string(id) + " names two series of the file, which the table cannot tell apart");
    return false;
  }
  const MendOutcome outcome = mend_series(tables, t, mends, trrw.end_marker(), settings.mends_name);
  if (outcome.refused) {
    front_.refuse_mend(channels, *outcome.refused);
    return false;
  }
  for (const MendStep& step : outcome.steps) {
    const bool insert = step.entry->mend.kind == dating::MendKind::insert;
    log_.mended(id, insert ? "insert" : "merge", step.entry->mend.year, step.years,
                {settings.mends_name, step.entry->line});
  }
  return true;
}

// The new years of series t in the record of changes, with the line of the
// years table that gave them.
void RedatingWork::log_move(const RunSettings& settings, const NewYears& new_years, const SeriesTables& tables,
                            int32_t t, const YearsChange& years) {
  ChangeSource source;
  if (const auto* from_table = std::get_if<FromTable>(&new_years); from_table && from_table->table) {
    source = {settings.years_name, from_table->table->line_for(taken_id(tables, t))};
  }
  log_.moved(taken_id(tables, t), years, source);
}

// True when every line of series t can carry its year; otherwise the front
// is told the first year that cannot be written.
bool RedatingWork::years_fit(Channels& channels, const SeriesTables& tables, int32_t t) {
  if (tables.nval[t] < 1) return true;  // nothing is written
  const decadal::LineYears years = decadal::line_years(tables.fyom[t], tables.nval[t]);
  const int64_t* unwritable = !decadal::fits_year_columns(years.first)  ? &years.first
                              : !decadal::fits_year_columns(years.last) ? &years.last
                                                                         : nullptr;
  if (unwritable == nullptr) return true;
  front_.refuse_series(channels, trim_trailing(view(tables.id[t])), *unwritable);
  return false;
}

void RedatingWork::finish(Channels& channels, const RunSettings& settings, const SeriesTables& tables,
                          const RunCounts& counts) {
  const auto summary = report(channels, settings, tables, counts);
  channels.close(kOutputChannel);
  output_open_ = false;
  if (settings.plot) plot(channels, summary);
  if (!files_->outputs.changes.empty()) write_text_file(channels, kChangesChannel, files_->outputs.changes, log_.text());
  if (echo_channel_ == kEchoChannel) channels.close(kEchoChannel);
}

// The common-interval report where the settings put it. Gives what the
// report says, for the plot.
std::optional<stats::CommonIntervalSummary> RedatingWork::report(Channels& channels, const RunSettings& settings,
                                                                 const SeriesTables& tables, const RunCounts& counts) {
  switch (settings.report) {
    case ReportPlace::end:
      return report_to(channels, tables, counts, kOutputChannel);
    case ReportPlace::separate: {
      // Opened even when the report is skipped, so that no older report stays beside the new output.
      channels.open(kReportChannel, files_->outputs.report, OpenStatus::unknown);
      const auto summary = report_to(channels, tables, counts, kReportChannel);
      channels.close(kReportChannel);
      return summary;
    }
    case ReportPlace::none:
      break;
  }
  if (!settings.plot) return std::nullopt;
  return report_to(channels, tables, counts, std::nullopt);
}

// The report on `channel`, or without one only what it would say. Over
// kSeriesCapacity series it is skipped with a line on the console.
std::optional<stats::CommonIntervalSummary> RedatingWork::report_to(Channels& channels, const SeriesTables& tables,
                                                                    const RunCounts& counts,
                                                                    std::optional<int32_t> channel) {
  if (counts.ntotal > kSeriesCapacity) {
    channels.write(kConsole, kReportSkipped);
    return std::nullopt;
  }
  const auto fyom = report_slots(tables.fyom);
  const auto id = report_slots(tables.id);
  const auto nval = report_slots(tables.nval);
  if (!channel) return stats::summarise_common_interval(fyom, id, nval, counts.ntotal);
  return stats::commint(channels, kSeriesCapacity, fyom, id, nval, counts.ntotal, *channel);
}

void RedatingWork::plot(Channels& channels, const std::optional<stats::CommonIntervalSummary>& summary) {
  std::optional<PlotInterval> interval;
  if (summary && summary->readable && summary->best.rings > 0) {
    interval = PlotInterval{summary->best.first_year, summary->best.last_year, summary->best.series};
  }
  write_text_file(channels, kPlotChannel, files_->outputs.plot, spans_svg(files_->input, spans_, interval));
}

}  // namespace driver

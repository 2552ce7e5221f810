/*
 * Carries each series from reading to writing: mends, new years, the check that its years can be
 * written, then its lines in the output. Along the way it gathers the spans and the record of
 * changes, which finish writes once the last series is through. open_outputs must come before take
 * and finish, as both reach the file names through the pointer it sets.
 */
#include "driver/redating/redating_work.h"

#include <memory>
#include <string>

#include "driver/outputs/text_file.h"
#include "driver/redating/redating_outputs.h"
#include "driver/redating/series_edit.h"
#include "driver/redating/series_write.h"
#include "driver/run/file_series.h"
#include "ringmend/channel_numbers.h"

namespace driver {

using namespace recordio;

void RedatingWork::open_outputs(Channels& channels, const RunFiles& files) {
  // Only the address is kept, so `files` must outlive the last call of finish.
  files_ = &files;
  channels.open(ringmend::kOutputChannel, files.outputs.output, OpenStatus::unknown);
  output_open_ = true;
}

// The two lines of every series go where the settings say.
void RedatingWork::begin(Channels& channels, const RunSettings& settings) {
  switch (settings.echo.where) {
    case EchoPlace::console:
      echo_channel_ = kConsole;
      break;
    case EchoPlace::stream:
      channels.attach(ringmend::kEchoChannel, std::make_unique<ConsoleChannel>(*settings.echo.stream_terminal));
      echo_channel_ = ringmend::kEchoChannel;
      break;
    case EchoPlace::nowhere:
      break;
  }
}

// The mends come first, so that the new last year counts them.
bool RedatingWork::take(Channels& channels, decadal::Trrw& trrw, const RunSettings& settings, RunState& state,
                        SeriesTables& tables, int32_t t) {
  // Read before the mends, since the plot sets the first year the file gave against the final one.
  const int32_t file_fyom = tables.fyom[t];
  if (state.mends && !mends_.apply(channels, trrw.end_marker(), settings, *state.mends, tables, t)) return false;
  // Taken after the mends, which have rows of their own, so that the "moved" row starts from the
  // mended years and tells only what the new years changed.
  const SeriesExtent before{"", tables.fyom[t], tables.nval[t]};
  edit_series(channels, tables, t, settings.reverse, state.new_years, echo_channel_);
  if (keeps_log()) {
    const SeriesExtent after{"", tables.fyom[t], tables.nval[t]};
    log_.moved(taken_id(tables, t), {before.first_year, before.last_year(), after.first_year, after.last_year()},
               years_source(state.new_years, settings.years_name, taken_id(tables, t)));
  }
  // The check needs the edited years and must precede write_series, so that a refused series puts
  // no line in the output.
  if (settings.refuse_unwritable_years && !years_fit(channels, tables, t)) return false;
  write_series(trrw, settings, tables, t, ringmend::kOutputChannel);
  if (settings.plot) {
    spans_.push_back({std::string(trim_trailing(view(tables.id[t]))), tables.nval[t], file_fyom, tables.fyom[t]});
  }
  return true;
}

// True when every line of series t can carry its year; otherwise the front
// is told the first year that cannot be written.
bool RedatingWork::years_fit(Channels& channels, const SeriesTables& tables, int32_t t) {
  const std::optional<int64_t> unwritable = unwritable_year(tables, t);
  if (!unwritable) return true;
  front_.refuse_series(channels, trim_trailing(view(tables.id[t])), *unwritable);
  return false;
}

// The report comes before the output is closed because it may go at the end of that same channel.
// Its summary is also what the plot shades.
void RedatingWork::finish(Channels& channels, const RunSettings& settings, const SeriesTables& tables,
                          const RunCounts& counts) {
  const auto summary = write_common_interval(channels, settings, *files_, tables, counts);
  channels.close(ringmend::kOutputChannel);
  output_open_ = false;
  if (settings.plot) write_spans_plot(channels, *files_, spans_, summary);
  if (keeps_log()) write_text_file(channels, ringmend::kChangesChannel, files_->outputs.changes, log_.text());
  // Only the echo channel attached in begin is closed here; the console is not this run's to
  // close.
  if (echo_channel_ == ringmend::kEchoChannel) channels.close(ringmend::kEchoChannel);
}

}  // namespace driver

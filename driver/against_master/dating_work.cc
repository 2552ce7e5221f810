#include "driver/against_master/dating_work.h"

#include <optional>
#include <utility>
#include <vector>

#include "decadal/measurement_unit.h"
#include "driver/against_master/report_parts.h"
#include "driver/outputs/spans_plot.h"
#include "driver/outputs/text_file.h"
#include "ringmend/channel_numbers.h"
#include "ringmend/present_year.h"
#include "ringmend/series_fields.h"
#include "ringmend/series_kinds.h"

namespace driver {

using namespace recordio;

namespace {

// Where a series' span shows its doubts: the flagged segments at the years
// of its bar, and the mends at theirs.
void mark_doubts(SeriesSpan& span, const dating::SeriesDating& s) {
  for (const dating::Segment& g : s.segments.segments) {
    if (g.flag_a || g.flag_b) {
      span.flagged.push_back({g.first_year, g.last_year, g.flag_b ? g.best_lag : 0, g.flag_b ? g.best_lag_r : g.r});
    }
  }
  for (const dating::FoundMend& found : s.search.mends) {
    ProposedMend& mend = span.mends.emplace_back(ProposedMend{found.mend.year, found.mend.kind});
    for (const dating::LookYear& look : found.looks) mend.looks.push_back(look.year);
  }
}

}  // namespace

DatingWork::DatingWork(const RunMaster& master, const dating::SeriesDatingSettings& settings, DatingExtras extras,
                       unsigned threads)
    : master_(master),
      settings_(settings),
      extras_(std::move(extras)),
      threads_(threads),
      pool_(threads,
            [this](const HeldSeries& held) {
              dating::SeriesDatingSettings these = settings_;
              these.search_mends = held.search_mends;
              return dating::date_series(held.as_read(), master_.reference, these);
            }),
      plotted_(extras_.series_plot) {
  if (extras_.tables) settings_.keep_prepared = true;  // the summary table is of them
}

void DatingWork::open_outputs(Channels&, const RunFiles& files) { files_ = &files; }

// The values are in the tables only while the series is taken: they are
// held until it is dated, and what is made of them alone is made now.
bool DatingWork::take(Channels&, decadal::Trrw& trrw, const RunSettings& run, RunState&, SeriesTables& tables,
                      int32_t t) {
  // --mend takes none of a chronology
  const bool mends = run.kind && ringmend::takes_mends(ringmend::kind_of(*run.kind));
  HeldSeries held{std::string(taken_id(tables, t)), tables.fyom[t],
                  ringmend::series_fields(taken_values(tables, t), decadal::written_end_marker(trrw.end_marker())),
                  misreading_of(trrw), mends};
  const dating::SeriesAsRead series = held.as_read();
  // The summary of the whole file takes the series as read side by side, and their preparations once dated.
  if (settings_.keep_prepared && series.misreading == Misreading::none) {
    collection_.add_read(taken_, series.first_year, series.widths);
  }
  plotted_.take(taken_, series, master_, settings_);
  pool_.add(std::move(held));
  ++taken_;
  tell_dated(pool_.dated());
  return true;
}

void DatingWork::tell_dated(size_t dated) {
  if (dated <= told_) return;
  told_ = dated;
  if (dated_) dated_(static_cast<int64_t>(dated));
}

void DatingWork::finish(Channels& channels, const RunSettings& settings, const SeriesTables&, const RunCounts&) {
  if (taken_ == 0) return;  // the run fails the file: nothing to write
  series_ = pool_.finish([this](size_t dated) { tell_dated(dated); });
  for (dating::SeriesDating& dated : series_) {
    if (dated.prepared) collection_.add_prepared(std::move(*std::exchange(dated.prepared, {})));
  }
  std::optional<WholeFileCheck> check;
  if (check_) check = WholeFileCheck{ringmend::present_date()};
  std::optional<CollectionCheck> collection;
  if (check_ || extras_.tables) {
    const auto on_threads = [this](size_t count, const std::function<void(size_t)>& each) {
      each_on_threads(count, threads_, each);
    };
    collection = collection_check(collection_, series_, master_, settings_.placement.correlation, check_, on_threads);
  }
  const DatingContext context{
      files_->input,  master_.summary,           settings_.placement,       settings_.segments,
      series_,        settings_.min_gain,        check ? &*check : nullptr, collection ? &*collection : nullptr,
      extras_.tables, settings_.outer_year_known};
  texts_ = dating_texts(context);
  const OutputNames& names = files_->outputs;
  write(channels, ringmend::kOutputChannel, names.output, texts_.dates);
  write(channels, ringmend::kReportChannel, names.report, texts_.report);
  if (!names.mends.empty()) write(channels, ringmend::kMendsChannel, names.mends, texts_.mends);
  if (settings.plot) write(channels, ringmend::kPlotChannel, names.plot, plot());
  write_extras(channels);
}

// The tables and the bench view of a series, when they are asked for.
void DatingWork::write_extras(Channels& channels) {
  const OutputNames& names = files_->outputs;
  if (extras_.tables) {
    write(channels, ringmend::kSegmentsChannel, names.segments, texts_.segments_table);
    write(channels, ringmend::kPlacementsChannel, names.placements, texts_.placements_table);
    write(channels, ringmend::kSummaryChannel, names.summary, texts_.summary_table);
  }
  if (names.series_plot.empty() || plotted_.found() != 1) return;
  const dating::SeriesDating& s = series_[plotted_.index()];
  if (const auto svg = plotted_.svg(files_->input, master_.summary.name, s, verdict_text(s, settings_.placement)))
    write(channels, ringmend::kSeriesPlotChannel, names.series_plot, *svg);
}

// An end while a file is being written leaves it cut.
void DatingWork::write(Channels& channels, int32_t unit, const std::string& name, const std::string& text) {
  writing_ = true;
  write_text_file(channels, unit, name, text);
  writing_ = false;
}

// Each series at its years in the file, and beside it the place proposed for
// a dated series that would move.
std::string DatingWork::plot() const {
  std::vector<SeriesSpan> spans;
  for (const dating::SeriesDating& s : series_) {
    SeriesSpan& span = spans.emplace_back(SeriesSpan{s.id, s.count, s.first_year, s.first_year});
    const dating::Placement& p = s.placement;
    if (s.moved_whole()) span.proposed_first = p.best_first_year;
    mark_doubts(span, s);
  }
  const MasterSummary& m = master_.summary;
  return dating_spans_svg(files_->input, spans, m.name, {m.first_year, m.last_year, m.series},
                          texts_.dated + texts_.mended);
}

}  // namespace driver

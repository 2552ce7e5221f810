#include "driver/against_master/dating_work.h"

#include <optional>
#include <utility>
#include <vector>

#include "driver/base/channel_numbers.h"
#include "driver/base/present_year.h"
#include "driver/outputs/spans_plot.h"
#include "driver/outputs/text_file.h"
#include "driver/run/series_fields.h"
#include "driver/tables/mends_table.h"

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

// The master's own masters without one series, when the file is the master
// and they were made of the same series as these: the check of the file
// need not make them again.
const dating::LeaveOneOut* masters_of(const dating::ReferenceMaster& reference,
                                      std::span<const dating::PreparedSeries> series) {
  const dating::LeaveOneOut* masters = reference.leave_one_out();
  if (!masters || masters->mean().series_count() != series.size()) return nullptr;
  const int64_t first = masters->master().first_year;
  for (size_t k = 0; k < series.size(); ++k) {
    const dating::MeasurementMaster::YearSpan years = masters->mean().years_of(k);
    const bool takes_part = !series[k].flat && !series[k].residuals.empty();
    if (years.count != (takes_part ? series[k].residuals.size() : 0)) return nullptr;
    if (takes_part && first + static_cast<int64_t>(years.first) != series[k].residual_first_year()) return nullptr;
  }
  return masters;
}

}  // namespace

DatingWork::DatingWork(const RunMaster& master, const dating::SeriesDatingSettings& settings, unsigned threads)
    : master_(master), settings_(settings), threads_(threads), pool_(threads, [this](const HeldSeries& held) {
        dating::SeriesDatingSettings these = settings_;
        these.search_mends = held.search_mends;
        return dating::date_series(held.as_read(), master_.reference, these);
      }) {}

void DatingWork::open_outputs(Channels&, const RunFiles& files) { files_ = &files; }

// The values are in the tables only while the series is taken: they are held until it is dated.
bool DatingWork::take(Channels&, decadal::Trrw& trrw, const RunSettings& run, RunState&, SeriesTables& tables,
                      int32_t t) {
  const bool mends = run.kind && takes_mends(*run.kind);  // --mend takes none of a chronology
  pool_.add({std::string(taken_id(tables, t)), tables.fyom[t],
             series_fields(taken_values(tables, t), trrw.end_marker()), misreading_of(trrw), mends});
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
  // The check of the whole file takes the preparations side by side.
  for (dating::SeriesDating& dated : series_) {
    if (dated.prepared) prepared_.push_back(std::move(*std::exchange(dated.prepared, std::nullopt)));
  }
  std::optional<WholeFileCheck> check;
  if (check_) check = whole_file_check();
  texts_ = dating_texts({files_->input, master_.summary, settings_.placement, settings_.segments, series_,
                         settings_.min_gain, check ? &*check : nullptr, settings_.outer_year_known});
  write(channels, kOutputChannel, files_->outputs.output, texts_.dates);
  write(channels, kReportChannel, files_->outputs.report, texts_.report);
  if (!files_->outputs.mends.empty()) write(channels, kMendsChannel, files_->outputs.mends, texts_.mends);
  if (settings.plot) write(channels, kPlotChannel, files_->outputs.plot, plot());
}

// Each series' r with the master of the others, taken on the threads of
// the series, against the masters of the reference when they are the same.
WholeFileCheck DatingWork::whole_file_check() const {
  const dating::LeaveOneOut* masters = masters_of(master_.reference, prepared_);
  std::optional<dating::LeaveOneOut> own;
  if (!masters) masters = &own.emplace(prepared_);
  std::vector<std::optional<double>> r(prepared_.size());
  each_on_threads(prepared_.size(), threads_,
                  [&](size_t k) { r[k] = dating::r_with_the_others(prepared_, *masters, k); });
  return {dating::intercorrelation_of(std::move(r)), dating::sample_depth(prepared_), present_date()};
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
    if (s.moved_whole) span.proposed_first = p.best_first_year;
    mark_doubts(span, s);
  }
  const MasterSummary& m = master_.summary;
  return dating_spans_svg(files_->input, spans, m.name, {m.first_year, m.last_year, m.series},
                          texts_.dated + texts_.mended);
}

}  // namespace driver

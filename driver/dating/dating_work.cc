#include "driver/dating/dating_work.h"

#include <algorithm>
#include <span>

#include "dating/prepared_series.h"
#include "driver/outputs/spans_plot.h"
#include "driver/outputs/text_file.h"

namespace driver {

using namespace recordio;

namespace {

SeriesDating date_series(std::string id, int32_t first_year, std::span<const float> values, const DatingMaster& master,
                         const dating::DatingSettings& settings, const dating::SegmentSettings& segment_settings) {
  SeriesDating d;
  d.id = std::move(id);
  d.first_year = first_year;
  d.count = static_cast<int32_t>(values.size());
  const std::vector<double> widths(values.begin(), values.end());
  const dating::PreparedSeries prepared = dating::prepare_read_series(first_year, widths);
  d.mean_curve = prepared.mean_curve;
  d.flat = prepared.flat;
  d.left_out = master.has_series(d.id);
  dating::Master without;
  const dating::Master& against = master.master_for(d.id, without);
  d.placement = dating::place_series(prepared, against, settings);
  d.segments = dating::check_segments(prepared, against, segment_settings);
  // Only the lag that wins is reported; the others would take memory for every segment.
  for (dating::Segment& segment : d.segments.segments) segment.lags = {};
  return d;
}

}  // namespace

void DatingWork::open_outputs(Channels&, const RunFiles& files) { files_ = &files; }

// The values are in the tables only while the series is taken: it is dated now.
bool DatingWork::take(Channels&, decadal::Trrw&, RunSettings&, SeriesTables& tables, int32_t t) {
  series_.push_back(date_series(std::string(taken_id(tables, t)), tables.fyom[t], taken_values(tables, t), master_,
                                settings_, segment_settings_));
  if (dated_) dated_(static_cast<int64_t>(series_.size()));
  return true;
}

void DatingWork::finish(Channels& channels, const RunSettings& settings, const SeriesTables&, const RunCounts&) {
  if (series_.empty()) return;  // the run fails the file: nothing to write
  texts_ = dating_texts({files_->input, master_.summary(), settings_, segment_settings_, series_});
  write(channels, kOutputChannel, files_->outputs.output, texts_.dates);
  write(channels, kReportChannel, files_->outputs.report, texts_.report);
  if (settings.plot) write(channels, kPlotChannel, files_->outputs.plot, plot());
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
  for (const SeriesDating& s : series_) {
    SeriesSpan& span = spans.emplace_back(SeriesSpan{s.id, s.count, s.first_year, s.first_year});
    const dating::Placement& p = s.placement;
    if (p.verdict == dating::Verdict::dated && p.shift != 0) span.proposed_first = p.best_first_year;
  }
  const MasterSummary& m = master_.summary();
  return dating_spans_svg(files_->input, spans, m.name, {m.first_year, m.last_year, m.series});
}

}  // namespace driver

/*
 * Turns series already dated against one another into the rows and figures of one report. The
 * collection's figures come from summarize_collection, which sees just the series read as meant,
 * while the rows cover the misread ones too. Two numberings therefore run side by side, and the
 * code steps from one to the other wherever a collection result is given to a series. The helpers
 * fill a single FileSummary that file_summary owns and returns.
 */
#include "ringmend/file_summary.h"

#include <vector>

#include "dating/attention_order.h"
#include "dating/collection_summary.h"
#include "dating/segment_table.h"

namespace ringmend {

namespace {

// A misread series keeps its row with the id alone, so the rows stay in step with the series
// given; its statistics are left at their defaults.
SeriesFigures figures_of(const dating::SeriesDating& s) {
  SeriesFigures f;
  f.id = s.id;
  if (s.misreading != dating::Misreading::none) return f;
  const dating::SeriesStatistics& st = s.statistics;
  f.ar_order = st.ar_order;
  f.mean_sensitivity = st.mean_sensitivity;
  f.first_order_autocorrelation = st.first_order_autocorrelation;
  f.mean_width = st.mean_width;
  f.zero_rings = st.zero_rings;
  return f;
}

// The series as the summary counts them, and the figures of each.
void series_figures(FileSummary& out, std::span<const dating::SeriesDating> series,
                    const dating::Intercorrelation& inter) {
  size_t prepared = 0;
  for (const dating::SeriesDating& s : series) {
    // The test of the misreading comes first, so the counter moves on for series read as meant and
    // no others. With A and C as meant and B misread between them, A takes r[0], B none and C
    // r[1].
    SeriesFigures& f = out.series.emplace_back(figures_of(s));
    // Only series read as meant were prepared, in their order.
    if (s.misreading == dating::Misreading::none && prepared < inter.r.size()) f.intercorrelation = inter.r[prepared++];
    if (f.intercorrelation) ++out.series_correlated;
    for (const dating::Segment& g : s.segments.segments) {
      ++out.segments_checked;
      // A segment with both flags counts once.
      if (g.flag_a || g.flag_b) ++out.segments_flagged;
    }
  }
}

void attention_rows(FileSummary& out, std::span<const dating::SeriesDating> series) {
  std::vector<dating::AttentionCase> cases;
  for (const dating::SeriesDating& s : series) cases.push_back(dating::attention_case(s));
  // One case was made per series, in order, so k indexes both cases and series, and is also kept
  // in the row.
  for (const size_t k : dating::attention_order(cases)) {
    out.attention.push_back({series[k].id, k, cases[k].flagged_segments, cases[k].r});
  }
}

// Every series' segments at its years in the file; none for one not checked.
dating::SegmentTable segment_table_of(std::span<const dating::SeriesDating> series,
                                      const dating::SegmentSettings& settings) {
  std::vector<const dating::SegmentReport*> reports;
  for (const dating::SeriesDating& s : series) {
    // The null pointer holds the place of a misread series, so that reports keep the numbering of
    // the series.
    reports.push_back(s.misreading == dating::Misreading::none ? &s.segments : nullptr);
  }
  return dating::segment_table(reports, settings);
}

}  // namespace

FileSummary file_summary(std::span<const dating::SeriesDating> series, std::span<const dating::ReadValues> read,
                         std::span<const dating::PreparedSeries> prepared,
                         const dating::SeriesDatingSettings& settings) {
  const dating::CollectionSummary c = dating::summarize_collection(read, prepared, settings.placement.correlation);
  FileSummary out;
  out.intercorrelation = c.intercorrelation.mean;
  series_figures(out, series, c.intercorrelation);
  out.rbar = c.rbar;
  out.eps = c.signal.eps;
  out.eps_below = c.signal.below;
  // The summary's series k is the k-th read as meant.
  std::vector<size_t> as_meant;
  for (size_t k = 0; k < series.size(); ++k) {
    if (series[k].misreading == dating::Misreading::none) as_meant.push_back(k);
  }
  for (const dating::ResidualOutlier& o : c.outliers) {
    // An outlier of the summary's series 1, when the second of three series was misread, belongs
    // to the series at index 2 here.
    const size_t k = as_meant[o.series];
    out.outliers.push_back({series[k].id, k, o.year, o.residual, o.deviations});
  }
  attention_rows(out, series);
  out.segment_table = segment_table_of(series, settings.segments);
  out.width_depth_first_year = c.with_width.first_year;
  out.width_depth = c.with_width.series;
  out.depth_first_year = c.master.depth.first_year;
  out.depth = c.master.depth.series;
  return out;
}

}  // namespace ringmend

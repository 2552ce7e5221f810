#include "driver/dating/series_dating.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dating/apply_mends.h"
#include "dating/mend_acceptance.h"
#include "dating/prepared_series.h"
#include "driver/dating/dating_master.h"

namespace driver {

namespace {

// Only the lag that wins is reported; the others would take memory for every segment.
dating::SegmentReport lean(dating::SegmentReport report) {
  for (dating::Segment& segment : report.segments) segment.lags = {};
  return report;
}

// A segment below the critical r, or one that fits a year either side
// better, the mark of a ring missing or false; a far lag that wins by a
// little over a weak segment is chance.
bool any_disagrees(const dating::SegmentReport& report) {
  return std::any_of(report.segments.begin(), report.segments.end(), [](const dating::Segment& g) {
    return g.flag_a || (g.flag_b && (g.best_lag == 1 || g.best_lag == -1));
  });
}

// The mends that dating keeps, when --mend can apply them to the file's
// values: dating reads a ring marked absent as 0, but a merge of it is refused.
void search_for_mends(SeriesDating& d, std::span<const double> as_read, const dating::ReadValues& read,
                      const dating::Master& against, const DatingChoices& c) {
  dating::MendSettings settings;
  settings.min_gain = c.min_gain;
  settings.min_t = c.settings.min_t;
  settings.min_overlap = dating::least_overlap(c.settings);
  settings.segments = c.segments;
  const dating::Placement& p = d.placement;
  dating::KeptMends kept = dating::keep_mends(
      dating::search_mends(read.first_year, read.values, against,
                           p.has_best ? std::optional<int32_t>(p.shift) : std::nullopt, settings),
      read.first_year, read.values, against, c.settings);
  if (kept.search.mends.empty() ||
      dating::apply_mends(d.first_year, as_read, dating::mends_of(kept.search)).problem != dating::MendProblem::none) {
    d.search = {{}, kept.search.end_errors, d.last_year()};
    return;
  }
  d.search = std::move(kept.search);
  d.mended_score = kept.score;
  for (dating::FoundMend& found : d.search.mends) found.segments_after = lean(std::move(found.segments_after));
  // Absent rings left out at the outer end keep their years: the table's line is the file's last ring.
  d.search.last_year += read.left_out_after;
}

void check_segments(SeriesDating& d, const dating::PreparedSeries& prepared, const dating::Master& against,
                    const DatingChoices& c) {
  const dating::Placement& p = d.placement;
  d.segments = lean(dating::check_segments_at(prepared, 0, against, c.segments));
  if (p.has_best && p.shift != 0) d.segments_proposed = lean(dating::check_segments_at(prepared, p.shift, against, c.segments));
  if (const auto here = dating::score_at(prepared, 0, against, dating::least_overlap(c.settings))) d.r_here = here->r;
}

}  // namespace

int32_t SeriesDating::new_count() const {
  int32_t n = count;
  for (const dating::FoundMend& found : search.mends) n += found.mend.kind == dating::MendKind::insert ? 1 : -1;
  return n;
}

SeriesDating date_series(SeriesToDate series, const DatingMaster& master, const DatingChoices& choices,
                         std::vector<dating::PreparedSeries>* kept) {
  SeriesDating d;
  static_cast<SeriesExtent&>(d) = std::move(series.extent);
  d.misreading = series.misreading;
  d.search.last_year = d.last_year();
  if (d.misreading != Misreading::none) {
    d.placement.verdict = dating::Verdict::no_match;
    return d;
  }
  const std::vector<double> widths(series.values.begin(), series.values.end());
  const dating::ReadValues read = dating::read_values(d.first_year, widths);
  const dating::PreparedSeries prepared = dating::prepare_read_series(d.first_year, widths);
  d.values_used = prepared.count;
  d.mean_curve = prepared.mean_curve;
  d.flat = prepared.flat;
  d.statistics = dating::series_statistics(read.values);
  d.left_out = master.has_series(d.id);
  dating::Master without;
  const dating::Master& against = master.master_for(d.id, without);
  d.placement = dating::place_series(prepared, against, choices.settings);
  check_segments(d, prepared, against, choices);
  if (!d.flat) search_for_mends(d, widths, read, against, choices);
  const dating::SegmentReport& where = d.segments_proposed ? *d.segments_proposed : d.segments;
  d.segments_disagree = !d.mended() && d.placement.verdict == dating::Verdict::dated && any_disagrees(where);
  if (kept) kept->push_back(prepared);
  return d;
}

}  // namespace driver

#include "driver/dating/series_dating.h"

#include <algorithm>
#include <vector>

#include "dating/apply_mends.h"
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

std::vector<dating::Mend> mends_of(const dating::MendSearch& search) {
  std::vector<dating::Mend> mends;
  for (const dating::FoundMend& found : search.mends) mends.push_back(found.mend);
  return mends;
}

// The mends kept: those the search proposes for a series that already meets
// the master there with the t that dating asks for, when the series as they
// write it is dated by the test every series meets, at that place (a series
// that dates nowhere is not made to date by trying every year), and
// --mend can apply them to the file's values (dating reads a ring marked
// absent as 0, but a merge of it is refused).
void search_for_mends(SeriesDating& d, std::span<const double> as_read, const dating::ReadValues& read,
                      const dating::Master& against, const DatingChoices& c) {
  dating::MendSettings settings;
  settings.min_gain = c.min_gain;
  settings.min_overlap = dating::least_overlap(c.settings);
  settings.segments = c.segments;
  const dating::Placement& p = d.placement;
  d.search = dating::search_mends(read.first_year, read.values, against,
                                  p.has_best ? std::optional<int32_t>(p.shift) : std::nullopt, settings);
  if (d.search.mends.empty()) return;
  if (d.search.mends.front().t_before < c.settings.min_t) {
    d.search = {{}, d.last_year()};
    return;
  }
  const std::vector<dating::Mend> mends = mends_of(d.search);
  const dating::MendedSeries mended = dating::apply_mends(read.first_year, read.values, mends);
  const int32_t shift = d.search.mends.back().shift;
  const bool applies = dating::apply_mends(d.first_year, as_read, mends).problem == dating::MendProblem::none;
  bool dated_there = false;
  if (applies && mended.problem == dating::MendProblem::none) {
    const dating::PreparedSeries prepared = dating::prepare_series(mended.first_year, mended.values);
    d.mended_score = dating::score_at(prepared, shift, against, settings.min_overlap);
    const dating::Placement again = dating::place_series(prepared, against, c.settings);
    dated_there = again.verdict == dating::Verdict::dated && again.shift == shift;
  }
  if (!d.mended_score || !dated_there) {
    d.search = {{}, d.last_year()};
    d.mended_score.reset();
    return;
  }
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
  d.out_of_sequence = series.out_of_sequence;
  d.search.last_year = d.last_year();
  if (d.out_of_sequence) {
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

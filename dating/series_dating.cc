#include "dating/series_dating.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dating/apply_mends.h"
#include "dating/mend_acceptance.h"
#include "dating/whole_shift.h"

namespace dating {

namespace {

// Only the lag that wins is reported; the others would take memory for every segment.
SegmentReport lean(SegmentReport report) {
  for (Segment& segment : report.segments) std::vector<LaggedR>().swap(segment.lags);
  return report;
}

// Whether the mends can be applied to the series as read, and with its
// file's fields written there: dating reads a ring marked absent as 0, but a
// merge of it is refused, and so is one whose sum the file cannot hold.
bool applies(const SeriesAsRead& series, std::span<const Mend> mends) {
  const MendedSeries mended = series.file ? apply_mends(series.first_year, series.widths, mends, *series.file)
                                          : apply_mends(series.first_year, series.widths, mends);
  return mended.problem == MendProblem::none;
}

// The file's fields of the values dating searches: those of the widths as
// read, less the absent rings left out at either end.
std::optional<FileFields> fields_of(const SeriesAsRead& series, const ReadValues& read) {
  if (!series.file) return std::nullopt;
  FileFields file = *series.file;
  const auto from = static_cast<size_t>(read.left_out_before);
  file.fields = from + read.values.size() <= file.fields.size() ? file.fields.subspan(from, read.values.size())
                                                                : std::span<const int64_t>();
  return file;
}

// The mends that dating keeps, when they can be applied to the series as read.
void search_for_mends(SeriesDating& d, const SeriesAsRead& as_read, const ReadValues& read, const Master& against,
                      const SeriesDatingSettings& c) {
  MendSettings settings;
  settings.min_gain = c.min_gain;
  settings.min_t = c.placement.min_t;
  settings.min_overlap = least_overlap(c.placement);
  settings.segments = c.segments;
  settings.outer_year_known = c.outer_year_known;
  settings.file = fields_of(as_read, read);
  const Placement& p = d.placement;
  KeptMends kept = keep_mends(search_mends(read.first_year, read.values, against,
                                           p.has_best ? std::optional<int32_t>(p.shift) : std::nullopt, settings),
                              read.first_year, read.values, against, c.placement);
  if (kept.search.mends.empty() || !applies(as_read, mends_of(kept.search))) {
    d.search = {{}, std::move(kept.search.end_errors), d.last_year()};
    return;
  }
  d.search = std::move(kept.search);
  d.mended_score = kept.score;
  for (FoundMend& found : d.search.mends) found.segments_after = lean(std::move(found.segments_after));
  // Absent rings left out at the outer end keep their years: the table's line is the file's last ring.
  d.search.last_year += read.left_out_after;
}

void check_segments(SeriesDating& d, const PreparedSeries& prepared, const Master& against,
                    const SeriesDatingSettings& c) {
  const Placement& p = d.placement;
  d.segments = lean(check_segments_at(prepared, 0, against, c.segments));
  if (p.has_best && p.shift != 0) d.segments_proposed = lean(check_segments_at(prepared, p.shift, against, c.segments));
  const int32_t least = least_overlap(c.placement);
  if (const auto here = score_at(prepared, 0, against, least, c.placement.correlation)) d.r_here = here->r;
}

}  // namespace

int32_t SeriesDating::new_count() const {
  int32_t n = count;
  for (const FoundMend& found : search.mends) n += found.mend.kind == MendKind::insert ? 1 : -1;
  return n;
}

SeriesDating date_series(const SeriesAsRead& series, const Master& master, const SeriesDatingSettings& settings) {
  SeriesDating d;
  d.id = std::string(series.id);
  d.first_year = series.first_year;
  d.count = static_cast<int32_t>(series.widths.size());
  d.misreading = series.misreading;
  d.search.last_year = d.last_year();
  if (d.misreading != Misreading::none) {
    d.placement.verdict = Verdict::no_match;
    return d;
  }
  const ReadValues read = read_values(d.first_year, series.widths);
  PreparedSeries prepared = prepare_read_series(d.first_year, series.widths);
  d.values_used = prepared.count;
  d.mean_curve = prepared.mean_curve;
  d.flat = prepared.flat;
  d.statistics = series_statistics(read.values);
  d.placement = place_series(prepared, master, settings.placement);
  check_segments(d, prepared, master, settings);
  if (!d.flat && settings.search_mends) search_for_mends(d, series, read, master, settings);
  const SegmentReport& where = d.segments_proposed ? *d.segments_proposed : d.segments;
  d.segments_disagree = !d.mended() && d.placement.verdict == Verdict::dated && segments_disagree(where);
  const Placement& p = d.placement;
  // With its last year known, a series placed elsewhere is looked at once more, by the ends of its rings.
  const bool end_off = settings.outer_year_known && !d.mended() && p.verdict == Verdict::dated && p.shift != 0 &&
                       end_fits_a_year_off(read.first_year, read.values, p.shift, master, settings.segments);
  d.keeps_its_years = !d.mended() && p.verdict == Verdict::dated && p.shift != 0 &&
                      !moved_whole(p, where, end_off, d.search, settings.outer_year_known);
  if (settings.keep_prepared) d.prepared = std::move(prepared);
  return d;
}

SeriesDating date_series(const SeriesAsRead& series, const ReferenceMaster& master,
                         const SeriesDatingSettings& settings) {
  if (series.misreading != Misreading::none) return date_series(series, master.whole(), settings);
  Master without;
  SeriesDating d = date_series(series, master.master_for(series.id, without), settings);
  d.left_out = master.has_series(series.id);
  return d;
}

}  // namespace dating

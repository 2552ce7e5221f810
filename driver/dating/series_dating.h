#pragma once
// What dating found for one series of a file: its place against the master,
// its segments at its years in the file and at the years proposed, the mends
// that make it fit where its outer end stands, and its plain statistics.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/position_score.h"
#include "dating/reference_master.h"
#include "dating/segment_check.h"
#include "dating/series_statistics.h"
#include "driver/run/file_series.h"

namespace driver {

struct SeriesDating : SeriesExtent {
  dating::Placement placement;
  // Segments, each without its list of lags: at its years in the file, and
  // at the best position when that is elsewhere.
  dating::SegmentReport segments;
  std::optional<dating::SegmentReport> segments_proposed;
  std::optional<double> r_here;  // r at its years in the file
  // The mends proposed (none unless one passes the gain and the mended
  // series dates), with the last year the mended series fits at.
  dating::MendSearch search;
  std::optional<dating::PositionScore> mended_score;  // of the series as the mends write it
  // Dated at a whole shift, but some segment is flagged where it would stand.
  bool segments_disagree = false;
  dating::SeriesStatistics statistics;
  int32_t values_used = 0;   // the values dated by: absent rings at either end left out
  bool mean_curve = false;   // the spline was not positive somewhere: the mean was the curve
  bool flat = false;         // its values do not vary
  bool left_out = false;     // a series of the master of its name was left out of the master
  Misreading misreading = Misreading::none;  // when its values may be misread: not dated

  bool mended() const { return !search.mends.empty(); }
  // Its line in the years table: the best position, or for a mended series
  // the last year it fits at.
  bool has_new_years() const { return mended() || placement.verdict == dating::Verdict::dated; }
  int32_t new_last_year() const { return mended() ? search.last_year : placement.best_last_year; }
  int32_t new_count() const;  // values after the mends
};

struct SeriesToDate {
  SeriesExtent extent;
  Misreading misreading = Misreading::none;
  std::span<const float> values;
};

struct DatingChoices {
  const dating::DatingSettings& settings;
  const dating::SegmentSettings& segments;
  double min_gain = dating::MendSettings{}.min_gain;
};

// The series dated; its preparation is added to `kept` when given.
SeriesDating date_series(SeriesToDate series, const dating::ReferenceMaster& master, const DatingChoices& choices,
                         std::vector<dating::PreparedSeries>* kept = nullptr);

}  // namespace driver

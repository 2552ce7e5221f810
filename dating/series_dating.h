#pragma once
// The dating of one series against a master: its place, its segments at its
// years as read and at the years proposed, the mends that make it fit where
// its outer end stands, and its plain statistics. A pure function of its
// values, the master and the settings: series may be dated on several
// threads at once against one master.

#include <cstdint>
#include <optional>
#include <string>

#include "dating/master.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"
#include "dating/reference_master.h"
#include "dating/segment_check.h"
#include "dating/series_as_read.h"
#include "dating/series_statistics.h"
#include "recordio/year_arithmetic.h"

namespace dating {

struct SeriesDatingSettings {
  DatingSettings placement;
  SegmentSettings segments;
  double min_gain = MendSettings{}.min_gain;  // t that a mend must add to be proposed
  bool search_mends = true;                   // false where none can be applied, as to a chronology's index
  // Every series' last year is right (a file checked against itself, or as
  // its user says): a series whose segments disagree is never moved whole.
  bool outer_year_known = false;
  // Hand the series as prepared back with the result, for the check of a
  // whole collection.
  bool keep_prepared = false;
};

struct SeriesDating {
  std::string id;
  int32_t first_year = 0;
  int32_t count = 0;  // values as read
  Placement placement;
  // Segments, each without its list of lags: at its years as read, and at
  // the best position when that is elsewhere.
  SegmentReport segments;
  std::optional<SegmentReport> segments_proposed;
  std::optional<double> r_here;  // r at its years as read
  // The mends proposed (none unless one passes the gain and the mended
  // series dates), with the last year the mended series fits at.
  MendSearch search;
  std::optional<PositionScore> mended_score;  // of the series as the mends write it
  // Dated at a whole shift, but some segment is flagged where it would stand.
  bool segments_disagree = false;
  // Dated elsewhere, but kept at its own years in the years table: its
  // outer year is known and its parts disagree (see whole_shift.h).
  bool keeps_its_years = false;
  SeriesStatistics statistics;
  int32_t values_used = 0;                   // the values dated by: absent rings at either end left out
  bool mean_curve = false;                   // the spline was not positive somewhere: the mean was the curve
  bool flat = false;                         // its values do not vary
  bool left_out = false;                     // a series of the master of its name was left out of the master
  Misreading misreading = Misreading::none;  // when its values may be misread: not dated
  std::optional<PreparedSeries> prepared;    // when the settings keep it

  int32_t last_year() const { return recordio::last_year_of(first_year, count); }
  bool mended() const { return !search.mends.empty(); }
  // Dated, with an error said near an end and kept at its own years: its
  // verdict is that error.
  bool said_near_an_end() const {
    return !mended() && placement.verdict == Verdict::dated && !search.end_errors.empty() && !moved_whole();
  }
  // Dated elsewhere, but kept at its own years: its outer year is known and its parts disagree.
  bool kept_at_own_years() const {
    return !mended() && placement.verdict == Verdict::dated && placement.shift != 0 && keeps_its_years;
  }
  // Dated elsewhere, and moved there whole.
  bool moved_whole() const {
    return !mended() && placement.verdict == Verdict::dated && placement.shift != 0 && !keeps_its_years;
  }
  // Whether a years table gives it a line, and the last year there: the best
  // position, or for a mended series the last year it fits at. A series
  // kept at its own years has none, and keeps them.
  bool has_new_years() const {
    return mended() || (placement.verdict == Verdict::dated && !said_near_an_end() && !kept_at_own_years());
  }
  int32_t new_last_year() const { return mended() ? search.last_year : placement.best_last_year; }
  int32_t new_count() const;  // values after the mends
};

// The series dated against `master` as it stands.
SeriesDating date_series(const SeriesAsRead& series, const Master& master, const SeriesDatingSettings& settings);

// The series dated against the master without its namesakes.
SeriesDating date_series(const SeriesAsRead& series, const ReferenceMaster& master,
                         const SeriesDatingSettings& settings);

}  // namespace dating

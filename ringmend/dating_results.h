#pragma once
// Dating with the library (see ringmend.h, which is the header to include):
// the master, the settings, and the report's numbers as the rows of tables.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dating/mend.h"
#include "dating/mend_findings.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/rbar.h"
#include "dating/reference_master.h"
#include "dating/segment_check.h"
#include "dating/segment_table.h"
#include "dating/series_dating.h"
#include "dating/year_runs.h"
#include "ringmend/series.h"

namespace ringmend {

// The settings of dating, dating's own defaults unless set.
struct DatingSettings {
  // How a series is placed: the overlap, t, margin and z it needs, the
  // correlation every r of dating is of, and the latest year a position may
  // end in (none: every position is tried).
  dating::DatingSettings placement;
  // How the segments are checked: their length and step, the lags and the p
  // of flag A. Their correlation is the placement's, as the program's is.
  dating::SegmentSettings segments;
  double min_gain = dating::MendSettings{}.min_gain;  // t that a mend must add to be proposed
  // Every series' last year is right, as the program takes it for a file
  // dated against itself (--outer-year-known): a series whose parts disagree
  // keeps its years, and its error is mended or said. False: the series float
  // (--floating), and one dated elsewhere is moved whole. The library cannot
  // tell whether the master is the file itself: the caller says.
  bool outer_year_known = dating::SeriesDatingSettings{}.outer_year_known;
  // Give the summary of the whole file, as the program does for a file dated
  // against itself.
  bool summary = false;
};

// The master every series is dated against, and what is known of it.
struct Master {
  dating::ReferenceMaster reference;
  std::string name;
  Kind kind = Kind::measurement;
  int32_t series = 0;                         // given
  dating::ReferenceMaster::LeftOut left_out;  // of measurements, left out of the mean
  std::string chronology;                     // the chronology's identifier
  int32_t first_year = 0;
  int32_t last_year = 0;
  int32_t years_with_values = 0;
};

// Why series cannot make a master.
enum class MasterProblem : uint8_t {
  none,
  no_series,
  looks_like_a_chronology,  // measurements whose values are mostly over 50 mm
  misread,                  // a chronology, or every measurement series, misread
  does_not_vary,
  too_few_years,  // fewer years with values than the overlap
};

struct MasterBuild {
  std::optional<Master> master;
  MasterProblem problem = MasterProblem::none;
  // The problem in words, as the program says it (without the words it
  // adds of its own options).
  std::string why;
};
// The master of `series` of `kind`: a chronology's index (its first series),
// or the biweight mean of measurement series.
MasterBuild build_master(std::span<const Series> series, Kind kind, const std::string& name, int32_t min_overlap);

// A series' row of the table of placements; a number that the report shows
// as "-" is not there.
struct PlacementRow {
  std::string id;
  int32_t first_year = 0;
  int32_t last_year = 0;
  std::optional<double> r_now;
  std::optional<int64_t> new_first, new_last, shift;
  std::optional<double> r, t, z;
  std::optional<int64_t> overlap;
  std::optional<int64_t> second_first;
  std::optional<double> second_t;
  std::string verdict;     // "dated", "ambiguous", "no match", "too short", "to mend", "out of sequence", "with tabs"
  bool identical = false;  // r rounds to 1: the master's own values
  bool segments_disagree = false;  // dated, but a segment where it would stand is flagged
  bool mean_curve = false;         // the spline was not positive: the mean was its curve
  bool namesake_left_out = false;  // its namesake was left out of the master
};

// Where a segment was checked.
enum class SegmentPlace : uint8_t { file, proposed, mended };
std::string_view segment_place_word(SegmentPlace place);  // "file", "proposed", "mended"

struct SegmentRow {
  std::string id;
  SegmentPlace at = SegmentPlace::file;
  int32_t from = 0;
  int32_t to = 0;
  double r = 0.0;
  bool flag_a = false;
  bool flag_b = false;
  std::optional<int32_t> best_lag;  // with flag B
  std::optional<double> best_lag_r;
};

// A segment flagged at lag -1 or +1 after the mends, too far from a mend to
// refuse it: said beside it.
struct FlaggedApart {
  int32_t from = 0;
  int32_t to = 0;
  int32_t best_lag = 0;
};

struct MendRow {
  std::string id;
  size_t series = 0;       // its row among the placements: identifiers may repeat
  dating::Mend mend;       // the most likely year, that of the series as it stands
  int32_t look_first = 0;  // the likely years, where to look on the wood
  int32_t look_last = 0;
  double t_before = 0.0;
  double t_after = 0.0;
  int32_t shift = 0;                    // the mended series fits the master at its years moved by this
  std::vector<dating::LookYear> looks;  // where to look, best first: at most five years
  std::vector<FlaggedApart> flagged_apart;
  // Why the program's table of mends has the mend on a note, which --mend
  // passes over, and not on a line it applies: a table cannot name the series
  // apart (a blank identifier, one the file gives two series, one a line
  // cannot hold) or no decadal file can hold its years. Nothing when the
  // table applies it.
  std::optional<std::string> not_in_table;
};

// An error the search located near an end of a series without a mend: the
// rings between it and that end sit a year off against the rest. The report
// says each, in the verdict or beside it with where to look.
struct EndErrorRow {
  std::string id;
  size_t series = 0;  // its row among the placements
  dating::SeriesEnd end = dating::SeriesEnd::outer;
  int32_t rings = 0;  // between the most likely year and the end
  int32_t late = 0;   // 1: those rings sit a year late; -1: early
  // Where to look: from the earliest year listed to the series' last year
  // (the outer end), or from its first year to the latest listed (the inner).
  int32_t look_first = 0;
  int32_t look_last = 0;
  std::vector<dating::LookYear> looks;  // the likely years, best first: at most five
};
std::string_view series_end_word(dating::SeriesEnd end);  // "inner", "outer"

// The figures of the whole file.
struct SeriesFigures {
  std::string id;
  std::optional<double> intercorrelation;  // r with the master of the others
  // The plain statistics; none for a series whose values may be misread.
  std::optional<int32_t> ar_order;
  std::optional<double> mean_sensitivity;
  std::optional<double> first_order_autocorrelation;
  std::optional<double> mean_width;
  std::optional<int32_t> zero_rings;
};

// A year where a series' prewhitened residual lies more than 3 of its own
// standard deviations from its mean.
struct Outlier {
  std::string id;
  size_t series = 0;  // its row among the placements
  int32_t year = 0;
  double residual = 0.0;
  double deviations = 0.0;  // (residual - mean) / sd: below the mean, negative
};

// A series in the order to look at them: by what it came to (a mend
// proposed; dated, but segments disagree; ambiguous; no match; not dated for
// its lines; too short; dated), then by its flagged segments at its years in
// the file (the most first), then by its r with the master there (the lowest
// first, none before any).
struct AttentionRow {
  std::string id;
  size_t series = 0;  // its row among the placements
  int32_t flagged_segments = 0;
  std::optional<double> r_now;
};

struct FileSummary {
  std::optional<double> intercorrelation;  // the mean r
  int32_t series_correlated = 0;
  int32_t segments_checked = 0;  // at the years in the file
  int32_t segments_flagged = 0;
  // rbar, the mean r of the series' indices over the pairs of series with 30
  // years in common, and the expressed population signal of the file with
  // the mean depth with a width; the years whose own EPS is below 0.85.
  dating::Rbar rbar;
  std::optional<double> eps;
  std::vector<dating::YearRun> eps_below;
  std::vector<Outlier> outliers;        // by series, then year
  std::vector<AttentionRow> attention;  // every series, in the order to look at them
  // Every series' segments at its years in the file on common columns: a row
  // a series, in the order of the placements (no cells for one not checked).
  dating::SegmentTable segment_table;
  std::vector<SeriesFigures> series;
  // The sample depth both ways, each year by year from its first year: the
  // series with a width in the year, and the series in the master, which
  // prewhitening leaves without each series' first years (as many as its AR
  // order) and without a series whose values do not vary.
  int32_t width_depth_first_year = 0;
  std::vector<int32_t> width_depth;
  int32_t depth_first_year = 0;
  std::vector<int32_t> depth;
};

struct Dating {
  std::vector<PlacementRow> placements;  // a row a series, in its order
  std::vector<SegmentRow> segments;
  std::vector<MendRow> mends;
  std::vector<EndErrorRow> end_errors;
  std::optional<FileSummary> summary;  // when the settings ask for it
};
// Every series of `kind` dated against `master`, each as the program dates
// it: mends are proposed only for measurements, and only those their file
// can hold.
Dating date_series(std::span<const Series> series, Kind kind, const Master& master, const DatingSettings& settings);

// The present year, after which no tree grew: from SOURCE_DATE_EPOCH when it
// is set to whole seconds since 1970, else from the clock, in UTC.
int32_t present_year();

}  // namespace ringmend

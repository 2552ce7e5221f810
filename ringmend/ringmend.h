#pragma once
// Ringmend as a library: the work of the program on series held in memory,
// for fronts other than the command line and the page (the R package) and
// for them too where they do the same work. Reading a decadal file into
// series, with what the reader found; writing series as the program writes
// them; new years for them; dating them against a master; mending them;
// checking files. Everything comes back as plain values, problems as texts
// in the program's words: nothing is shown on a console, no signal handler
// is installed, and no state is kept that changes a result, so that calls
// may run at once on several threads.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dating/mend.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/reference_master.h"
#include "dating/series_as_read.h"

namespace ringmend {

// Measurement series (ring widths) or chronologies (an index with its sample
// counts).
enum class Kind : uint8_t { measurement, chronology };

// The kind of a file given without one: chronologies when its name ends in
// ".crn" in any case, else measurements.
Kind kind_for_name(std::string_view name);

// The end markers, which give a measurement series' unit: 999 ends one in
// hundredths of a millimetre, -9999 one in thousandths.
inline constexpr int32_t kHundredths = 999;
inline constexpr int32_t kThousandths = -9999;

using Misreading = dating::Misreading;

struct Series {
  std::string id;  // as the file holds it, without the blanks that fill its columns
  int32_t first_year = 0;
  // As the reader makes them, in single precision: millimetres of a
  // measurement series, the index of a chronology (1.0 the mean).
  std::vector<float> values;
  // A chronology's sample counts, one a value, as the writer writes them;
  // empty for measurements.
  std::vector<int32_t> counts;
  // The unit a measurement series is written in: that of its own end marker,
  // or of the marker before it in its file for a data block.
  int32_t end_marker = kThousandths;
  Misreading misreading = Misreading::none;

  int32_t last_year() const;
};

// The whole numbers the writer writes for `series`' values: in its unit for
// measurements (a value that would read as an end marker one unit further
// out), thousandths of the index for a chronology (before any scaling).
std::vector<int32_t> written_fields(const Series& series, Kind kind);
// The value the reader makes of the whole number `field` of a series of
// `kind` in the unit of `end_marker`.
float read_value(int64_t field, Kind kind, int32_t end_marker);

// The values of `series` computed in double from the whole numbers the
// writer writes: millimetres of a measurement series (1230 in hundredths is
// 12.3, not the single-precision value widened), the index of a chronology
// (1012 is 1.012).
std::vector<double> decimal_values(const Series& series, Kind kind);
// The values the reader makes of values so given: each the nearest whole
// number of its unit (halves away from zero), as a file would hold it.
// Nothing when one is not finite or no whole number of 32 bits holds it.
std::optional<std::vector<float>> values_from_decimals(std::span<const double> values, Kind kind, int32_t end_marker);

// The sort of a finding in words: "changes-reading" for one that changes
// what is read, "note" for one that only notes how the file is written.
std::string_view sort_word(bool changes_reading);

// What the reader found besides the series, as a check shows it.
struct Finding {
  std::string name;  // short and stable: "out-of-sequence", "tab", ...
  bool changes_reading = false;
  uint64_t line = 0;   // where it first shows, from 1; 0 for none
  std::string series;  // the series' identifier, trimmed; empty when none is concerned
  std::string message;

  std::string_view sort() const { return sort_word(changes_reading); }
};

// How a reading ended: with every series of the file, or early.
enum class ReadEnd : uint8_t {
  read,        // to the end of the file
  unreadable,  // missing, a folder, not a plain file, refused
  stopped,     // the reader stopped: over 25 text lines, over 5000 values
  failed,      // the system failed a read: the failure report
};

struct FileReading {
  std::string name;  // as given
  Kind kind = Kind::measurement;
  std::vector<Series> series;  // those read before any stop
  std::vector<Finding> findings;
  // What the program says of the file as it reads it, a line each, as it
  // says it under the file's name (the reader's messages, why it could not
  // be read, the stop, the failure report).
  std::vector<std::string> said;
  ReadEnd end = ReadEnd::read;

  // Read to its end, with series in it.
  bool read_whole() const { return end == ReadEnd::read && !series.empty(); }
  // Why the reading gave no file's worth of series, in the program's words;
  // empty when it did.
  std::string problem() const;
};

// Reads every series of the file at `path` as the program reads a FILE, as
// `kind` or, without one, the kind its name gives.
FileReading read_file(const std::string& path, std::optional<Kind> kind = std::nullopt);
// The same of a file's bytes, named `name` in what is said of it.
FileReading read_bytes(std::string_view bytes, Kind kind, const std::string& name = "the file");

// Series written as a decadal file, lines ended by CR LF: the bytes the
// program writes for the same series (those of a re-dating without a
// report). Nothing is written when a series cannot be: an identifier wider
// than its columns (8, 6 for a chronology), more than 5000 values, a value
// wider than the six columns of a measurement's field (which the program
// writes as asterisks), years no decadal file can hold.
struct Written {
  std::string bytes;
  std::vector<std::string> said;  // a chronology scaled down to fit, as the program says it
  std::string problem;            // why nothing was written; empty when written
};
Written write_series(std::span<const Series> series, Kind kind);

// A change of a series' years, as the program's change log records it.
struct Change {
  std::string id;
  std::string change;           // "moved", "insert" or "merge"
  std::optional<int32_t> year;  // of an insert or merge, as the series stood
  int64_t old_first = 0, old_last = 0;
  int64_t new_first = 0, new_last = 0;
  std::string table;  // the table the change came from, if any
  std::optional<int32_t> line;
};

// New last years: one for every series, a shift of every series' years, or a
// table by identifier (compared without white space at either end; a series
// the table does not name keeps its years).
struct LastYearForAll {
  int32_t year = 0;
};
struct ShiftForAll {
  int32_t years = 0;
};
struct YearsEntry {
  std::string id;
  int32_t year = 0;
  int32_t line = 0;  // in the table, from 1
};
struct YearsTable {
  std::string name;  // for what is said, and the change log
  std::vector<YearsEntry> entries;
};
using NewYears = std::variant<LastYearForAll, ShiftForAll, YearsTable>;

struct Redated {
  std::vector<Series> series;
  std::vector<Change> changes;        // a row a series whose years changed
  std::vector<YearsEntry> unmatched;  // entries of the table that name no series
  std::string problem;                // why nothing was re-dated (a line of the table named so); empty when all was
};
Redated redate(std::span<const Series> series, const NewYears& new_years);

// Mends as a table of mends gives them.
struct MendEntry {
  std::string id;
  dating::Mend mend;
  int32_t line = 0;  // in the table, from 1
};
struct MendsTable {
  std::string name;
  std::vector<MendEntry> entries;
};
// A table of mends read from the file at `path` as the program's --mend
// reads one; the problem says why it could not be read, or names each line
// that does not read.
struct MendsTableText {
  MendsTable table;
  std::string problem;  // empty when every line read
};
MendsTableText read_mends_table(const std::string& path);

struct Mended {
  std::vector<Series> series;
  std::vector<Change> changes;       // a row a mend applied
  std::vector<MendEntry> unmatched;  // the first entry of each identifier that names no series
  std::string problem;               // why nothing was mended; empty when all was
};
// Applies the mends of `table` to the measurement series it names, each
// series' from its earliest year to its latest, exactly as the program's
// --mend: a merged ring is the sum of the two whole numbers in its unit. A
// chronology's index cannot be mended.
Mended apply_mends(std::span<const Series> series, Kind kind, const MendsTable& table);

// The settings of dating, dating's own defaults unless set.
struct DatingSettings {
  // How a series is placed: the overlap, t, margin and z it needs, and the
  // latest year a position may end in (none: every position is tried).
  dating::DatingSettings placement;
  double min_gain = dating::MendSettings{}.min_gain;  // t that a mend must add to be proposed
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

struct MendRow {
  std::string id;
  dating::Mend mend;       // the most likely year, that of the series as it stands
  int32_t look_first = 0;  // where to look on the wood
  int32_t look_last = 0;
  double t_before = 0.0;
  double t_after = 0.0;
  int32_t shift = 0;  // the mended series fits the master at its years moved by this
};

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
struct FileSummary {
  std::optional<double> intercorrelation;  // the mean r
  int32_t series_correlated = 0;
  int32_t segments_checked = 0;  // at the years in the file
  int32_t segments_flagged = 0;
  std::vector<SeriesFigures> series;
  int32_t depth_first_year = 0;  // the sample depth, year by year from this one
  std::vector<int32_t> depth;
};

struct Dating {
  std::vector<PlacementRow> placements;  // a row a series, in its order
  std::vector<SegmentRow> segments;
  std::vector<MendRow> mends;
  std::optional<FileSummary> summary;  // when the settings ask for it
};
// Every series dated against `master`, each as the program dates it.
Dating date_series(std::span<const Series> series, const Master& master, const DatingSettings& settings);

// The present year, after which no tree grew: from SOURCE_DATE_EPOCH when it
// is set to whole seconds since 1970, else from the clock, in UTC.
int32_t present_year();

// The findings of a file as the program's --check gives them: those of the
// reader, and that it could not be read or holds no series.
struct CheckedFile {
  std::string name;
  ReadEnd end = ReadEnd::read;
  int32_t series = 0;  // read
  std::vector<Finding> findings;
  // What the reading said that no finding carries.
  std::vector<std::string> said;
  bool changes_reading() const;
};
CheckedFile check_file(const std::string& path, std::optional<Kind> kind = std::nullopt);

}  // namespace ringmend

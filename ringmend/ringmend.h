#pragma once
// Ringmend as a library: the work of the program on series held in memory,
// for fronts other than the command line and the page (the R package) and
// for them too where they do the same work. Reading a decadal file into
// series, with what the reader found; writing series as the program writes
// them; new years for them; dating them against a master; mending them;
// checking files. Everything comes back as plain values, problems as texts
// in the program's words: nothing is shown on a console, no signal handler
// is installed, and no state is kept that changes a result, so that calls
// may run at once on several threads. This is the header to include; the
// series are declared in series.h, dating's results in dating_results.h.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dating/mend.h"
#include "ringmend/dating_results.h"
#include "ringmend/series.h"

namespace ringmend {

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

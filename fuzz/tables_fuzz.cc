// Fuzz entry for the tables of batch use: a years table and a table of mends
// of any bytes, given to a re-dating of one or two files on a file system in
// memory, with every series echoed and every change logged.
//
// Input: one control byte, then the years table, the byte 0x1E, the table of
// mends, 0x1E, and the bytes of the input file "a.rwl"; without the last
// part a.rwl is a small file of three series. The control byte picks the
// tables (low 2 bits: 0 the years table, 1 the mends, 2 both, 3 the mends
// with one last year for all), whether the files hold chronologies (bit 2),
// whether a second file "b.rwl" follows (bit 3), the reversal when there are
// no mends (bit 4) and how many bytes one read hands over (bits 5-6: all, 1,
// 3 or 61).
//
// Checked after every run: a table that does not read is refused, said
// under its name, and nothing is written; otherwise each file is written
// whole or not at all, and a file written has every line of both tables
// that names one of its series applied, and nothing else: each mend in the
// log with its line, in the order of its years, inside the series, and each
// series ending in the year the table gives it. The exit status is 0 only
// when every file was written and every line of the tables named a series.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_fuzzing.h"
#include "driver/tables/mends_table.h"
#include "driver/tables/years_table.h"
#include "recordio/trim.h"

namespace {

using batch_fuzzing::check;
using batch_fuzzing::field_number;
using batch_fuzzing::split;
using testing_support::MemoryFileSystem;

constexpr const char* kYears = "y.txt";
constexpr const char* kMends = "m.txt";
constexpr int64_t kLastYearForAll = 2000;

const std::string kMeasurements =
    "AAA     1990   101   102   103   104   105   106   107   108   109   110\r\n"
    "AAA     2000   111   112   999\r\n"
    "BB B    1995   201   202   203   204   205\r\n"
    "BB B    2000   206   207   208 -9999\r\n"
    "  C1    1801   301   302   303   304   305   306   307   308   309\r\n"
    "  C1    1810   310   999\r\n";
const std::string kSecondMeasurements =
    "AAA     1850   401   402   403   404   405   406   407   408   409   410\r\n"
    "AAA     1860   411   999\r\n";
const std::string kChronology =
    "CRN001 1 a chronology\r\n"
    "CRN00119909990  09990  09990  0 987  31012  31103  4 998  41054  5 935  51001  5\r\n"
    "CRN00120001020  6 997  61045  79990  09990  09990  09990  09990  09990  09990  0\r\n";
const std::string kSecondChronology =
    "AAA   18501020  6 997  61045  7 998  41054  5 935  51001  59990  09990  09990  0\r\n";

struct Settings {
  bool years = false;
  bool mends = false;
  bool last_year_for_all = false;
  bool chronology = false;
  bool second_file = false;
  bool reverse = false;
};

Settings settings_of(uint8_t control) {
  Settings s;
  const int tables = control & 3;
  s.years = tables == 0 || tables == 2;
  s.mends = tables != 0;
  s.last_year_for_all = tables == 3;
  s.chronology = (control & 4) != 0;
  s.second_file = (control & 8) != 0;
  s.reverse = (control & 16) != 0 && !s.mends;  // the years of mends are those of the file
  return s;
}

std::vector<std::string> arguments_of(const Settings& s) {
  std::vector<std::string> arguments{"-v", "--log", "--report", "none", "--kind", s.chronology ? "crn" : "rrw"};
  if (s.reverse) arguments.push_back("--reverse");
  if (s.years) arguments.insert(arguments.end(), {"--years", kYears});
  if (s.mends) arguments.insert(arguments.end(), {"--mend", kMends});
  if (s.last_year_for_all) arguments.insert(arguments.end(), {"--last-year", std::to_string(kLastYearForAll)});
  arguments.push_back("a.rwl");
  if (s.second_file) arguments.push_back("b.rwl");
  return arguments;
}

// The tables as the program reads them, on a file system of their own.
struct Tables {
  std::optional<driver::YearsTable> years;
  std::optional<driver::MendsTable> mends;
  bool refused = false;
};

Tables read_tables(const Settings& s, const std::string& years, const std::string& mends) {
  MemoryFileSystem files;
  files.add_file(kYears, years);
  files.add_file(kMends, mends);
  driver::NoMessages unsaid;
  Tables tables;
  if (s.years) tables.years = driver::load_years_table(kYears, files, unsaid);
  if (s.mends) tables.mends = driver::load_mends_table(kMends, files, unsaid);
  tables.refused = (s.years && !tables.years) || (s.mends && !tables.mends);
  return tables;
}

// A series as the echo shows it: its years before the new ones, and after.
struct Echoed {
  std::string id;     // as the tables compare it
  std::string taken;  // as the log names it
  int64_t first = 0, last = 0, count = 0;
  int64_t new_first = 0, new_last = 0, new_count = 0;
};

// The two lines of every series: "Changing :", then "     to :>", each with
// the identifier in 8 columns and the first year, last year and count in 8.
std::vector<Echoed> echoed_series(std::string_view shown) {
  std::vector<Echoed> series;
  const auto numbers = [](std::string_view line, int64_t& first, int64_t& last, int64_t& count) {
    check(line.size() >= 42, "an echo line holds its fields");
    const auto f = field_number(line.substr(18, 8)), l = field_number(line.substr(26, 8)),
               n = field_number(line.substr(34, 8));
    check(f && l && n, "a file written has the years and count of every series");
    first = *f, last = *l, count = *n;
  };
  const std::vector<std::string_view> lines = split(shown);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (!lines[k].starts_with("Changing :")) continue;
    check(k + 1 < lines.size() && lines[k + 1].starts_with("     to :>"), "the result line follows");
    Echoed& e = series.emplace_back();
    e.id = std::string(recordio::trim_space(lines[k].substr(10, 8)));
    e.taken = std::string(recordio::trim_blanks(lines[k].substr(10, 8)));
    numbers(lines[k], e.first, e.last, e.count);
    numbers(lines[k + 1], e.new_first, e.new_last, e.new_count);
  }
  return series;
}

// A row of the record of changes, its cells as written.
struct LogRow {
  std::vector<std::string_view> cells;  // identifier, change, year, old and new years, table, line
  int64_t number(size_t k) const { return batch_fuzzing::whole_number(cells[k]).value_or(INT64_MIN); }
};

std::vector<LogRow> log_rows(std::string_view log) {
  const std::vector<std::string_view> lines = batch_fuzzing::written_lines(log);
  check(!lines.empty() && lines[0].starts_with("identifier\tchange\t"), "the record of changes has its header");
  std::vector<LogRow> rows;
  for (size_t k = 1; k < lines.size(); ++k) {
    rows.push_back({split(lines[k], "\t")});
    if (lines[k].ends_with('\t')) rows.back().cells.emplace_back();
    check(rows.back().cells.size() == 9, "a row of the record of changes has its nine cells");
  }
  return rows;
}

// The mends of series `e` in the log from `at`, exactly those the table
// gives it, in the order of their years; then its years after them.
void check_mends(const Echoed& e, std::vector<const driver::MendsTable::Entry*> mends, const std::vector<LogRow>& rows,
                 size_t& at) {
  if (mends.empty()) return;
  std::stable_sort(mends.begin(), mends.end(), [](auto* a, auto* b) { return a->mend.year < b->mend.year; });
  check(at < rows.size(), "every mend of a file written is in its log");
  const int64_t file_first = rows[at].number(3), file_last = rows[at].number(4);
  int64_t first = file_first, count = file_last - file_first + 1, year_before = INT64_MIN;
  for (const driver::MendsTable::Entry* m : mends) {
    check(at < rows.size(), "every mend of a file written is in its log");
    const LogRow& row = rows[at++];
    const bool insert = m->mend.kind == dating::MendKind::insert;
    check(row.cells[0] == e.taken && row.cells[1] == (insert ? "insert" : "merge") && row.number(2) == m->mend.year,
          "the log holds the mends of the table, in the order of their years");
    check(row.cells[7] == kMends && row.number(8) == m->line, "a mend is logged with its line of the table");
    check(m->mend.year >= file_first && m->mend.year <= file_last && m->mend.year > year_before,
          "a mend applied stands inside the series, one to a year");
    check(insert || m->mend.year > file_first, "a merge has a ring before it");
    const int64_t new_first = first + (insert ? -1 : 1);
    check(row.number(3) == first && row.number(4) == file_last && row.number(5) == new_first &&
              row.number(6) == file_last,
          "each mend moves the first year by one and keeps the last");
    first = new_first;
    count += insert ? 1 : -1;
    year_before = m->mend.year;
  }
  check(e.first == first && e.last == file_last && e.count == count, "the series is edited as its mends left it");
}

void check_written_file(const batch_fuzzing::FileSeen& seen, Tables& tables, const Settings& s,
                        const MemoryFileSystem& files) {
  check(files.has(seen.input + "_inc.txt") && files.has(seen.input + "_changes.tsv"),
        "a file written has every output");
  const std::vector<Echoed> series = echoed_series(seen.shown);
  check(std::ssize(series) == seen.counts.nfromfile, "every series read is echoed");
  const std::string log = files.contents(seen.input + "_changes.tsv");
  const std::vector<LogRow> rows = log_rows(log);
  size_t at = 0;
  for (const Echoed& e : series) {
    if (tables.mends) check_mends(e, tables.mends->mends_for(e.id), rows, at);
    const std::optional<int32_t> from_table = tables.years ? tables.years->year_for(e.id) : std::nullopt;
    const int64_t last = from_table ? *from_table : s.last_year_for_all ? kLastYearForAll : e.last;
    check(e.new_last == last && e.new_count == e.count && e.new_first == last - e.count + 1,
          "a series ends in the year the table gives it, or keeps its years");
    if (e.new_first == e.first && e.new_last == e.last) continue;
    check(at < rows.size(), "every move of a file written is in its log");
    const LogRow& row = rows[at++];
    check(row.cells[0] == e.taken && row.cells[1] == "moved" && row.number(3) == e.first && row.number(4) == e.last &&
              row.number(5) == e.new_first && row.number(6) == e.new_last,
          "the log holds the move of every series moved");
    const std::optional<int32_t> line = from_table ? tables.years->line_for(e.id) : std::nullopt;
    check(row.cells[7] == (from_table ? kYears : "") && row.cells[8] == (line ? std::to_string(*line) : ""),
          "a move is logged with the line that gave it");
  }
  check(at == rows.size(), "the log holds nothing else");
}

// Every line of the tables named some series of the files written, each of
// which was looked up in them.
bool every_line_named(const Tables& tables) {
  return !(tables.years && !tables.years->unmatched().empty()) && !(tables.mends && !tables.mends->unmatched().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Settings s = settings_of(data[0]);
  const auto parts = batch_fuzzing::parts_of(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 3);
  const std::string years = parts[0].value_or(""), mends = parts[1].value_or("");
  const std::string input = parts[2].value_or(s.chronology ? kChronology : kMeasurements);

  MemoryFileSystem files;
  files.add_file("a.rwl", input);
  if (s.second_file) files.add_file("b.rwl", s.chronology ? kSecondChronology : kSecondMeasurements);
  files.add_file(kYears, years);
  files.add_file(kMends, mends);
  constexpr size_t kReadSizes[] = {0, 1, 3, 61};
  if (const size_t limit = kReadSizes[(data[0] >> 5) & 3]; limit != 0) files.limit_reads(limit);
  const std::vector<std::string> given = files.names();

  const batch_fuzzing::BatchRun run = batch_fuzzing::run_batch(files, arguments_of(s));
  check(files.contents("a.rwl") == input && files.contents(kYears) == years && files.contents(kMends) == mends,
        "the inputs keep their bytes");
  check(files.open_files() == 0 && files.temporary_files().empty(), "every file is closed, none left half-made");

  Tables tables = read_tables(s, years, mends);
  if (tables.refused) {
    check(run.status == 1 && run.files.empty() && files.names() == given, "a table refused writes nothing");
    // The first table refused ends the run before the other is read.
    const auto said = [&](const char* name) {
      return run.err.find("ringmend: " + std::string(name) + ": ") != std::string::npos;
    };
    check((s.years && !tables.years && said(kYears)) || (s.mends && !tables.mends && said(kMends)),
          "a table refused is said under its name");
    return 0;
  }
  check(run.files.size() == (s.second_file ? 2u : 1u), "every file is run");
  bool all_written = true;
  for (const batch_fuzzing::FileSeen& seen : run.files) {
    if (seen.end == driver::FileEnd::written) {
      check_written_file(seen, tables, s, files);
      continue;
    }
    all_written = false;
    check(!files.has(seen.input + "_inc.txt") && !files.has(seen.input + "_changes.tsv"),
          "a file not written has no output");
    check(run.err.find("ringmend: " + seen.input + ": ") != std::string::npos, "a file not written says why");
  }
  check(run.status == (all_written && every_line_named(tables) ? 0 : 1),
        "the status is 0 just when every file is written and every line of the tables named a series");
  return 0;
}

// Fuzz entry for dating a file against itself, `--date-against a.rwl a.rwl`,
// on a file system in memory: the master built from any bytes, every series
// placed against it and searched for a ring missing or false.
//
// Input: one control byte, then the bytes of "a.rwl" (longer inputs are left
// alone: dating a long file takes long). The control byte picks chronologies
// (bit 0), the overlap asked for (bits 1-2: 20, 30, 50 or 25 years), loose
// thresholds that date and mend more (bit 3), the plot (bit 4) and how many
// bytes one read hands over (bits 5-6: all, 1, 3 or 61).
//
// Checked after every run: the outputs are written whole or not at all; a
// file written has a row for every series read; every position proposed or
// second best has the series' length, lies before the present year and has
// the years in common asked for with the series of the master (the file's
// first series for chronologies, else the others of the file); every mend
// stands inside its series; a series dated clears the thresholds; the years
// table and the table of mends read back line for line, with the years and
// the mends of the report; the totals count the rows; and the two tables
// re-date the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_fuzzing.h"
#include "driver/against_master/dating_report.h"
#include "driver/tables/mends_table.h"
#include "driver/tables/years_table.h"
#include "recordio/trim.h"
#include "support/scoped_environment.h"

namespace {

using batch_fuzzing::check;
using testing_support::MemoryFileSystem;

constexpr size_t kLongestInput = 6000;
// 2024-01-01: no position may end after 2024.
constexpr const char* kEpoch = "1704067200";
constexpr int64_t kPresentYear = 2024;

struct Settings {
  bool chronology = false;
  int64_t overlap = 50;
  bool loose = false;
  bool plot = false;
  double min_t = 3.5, min_margin = 2.0, min_z = 4.5;
};

Settings settings_of(uint8_t control) {
  constexpr int64_t kOverlaps[] = {20, 30, 50, 25};
  Settings s;
  s.chronology = (control & 1) != 0;
  s.overlap = kOverlaps[(control >> 1) & 3];
  s.loose = (control & 8) != 0;
  s.plot = (control & 16) != 0;
  if (s.loose) s.min_t = 2.0, s.min_margin = 0.5, s.min_z = 2.0;
  return s;
}

std::vector<std::string> arguments_of(const Settings& s) {
  std::vector<std::string> arguments{"--date-against", "a.rwl", "--min-overlap", std::to_string(s.overlap)};
  if (s.chronology) arguments.insert(arguments.end(), {"--kind", "crn", "--master-kind", "crn"});
  if (s.loose) {
    arguments.insert(arguments.end(), {"--min-t", "2", "--min-margin", "0.5", "--min-z", "2", "--min-gain", "0.5"});
  }
  if (s.plot) arguments.push_back("--plot");
  arguments.push_back("a.rwl");
  return arguments;
}

std::optional<int64_t> whole(std::string_view cell) {
  if (cell.starts_with('+')) cell.remove_prefix(1);
  return batch_fuzzing::whole_number(cell);
}

std::optional<double> decimal(const std::string& cell) {
  if (cell == "-") return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  check(end == cell.c_str() + cell.size(), "a number of the report reads");
  return value;
}

// A row of the table of placements, its numbers read.
struct Row {
  const driver::PlacementRow* cells = nullptr;
  std::string id;  // as the tables compare it
  int64_t first = 0, last = 0;
  std::optional<int64_t> new_first, new_last, shift, overlap, second_first;
  std::optional<double> t, z, second_t;
  bool out_of_sequence = false;
  bool tabs = false;     // tabs moved its values: not dated
  bool unnamed = false;  // left out of the years table, and its mends out of theirs
  int64_t length() const { return last - first + 1; }
};

Row read_row(const driver::PlacementRow& p) {
  const std::vector<std::string>& c = p.cells;
  check(c.size() == driver::placement_heads().size(), "a row has a cell under every head");
  Row row;
  row.cells = &p;
  row.id = std::string(recordio::trim_space(c[0]));
  const auto first = whole(c[1]), last = whole(c[2]);
  check(first && last, "a row gives the series' years");
  row.first = *first, row.last = *last;
  row.new_first = whole(c[4]), row.new_last = whole(c[5]), row.shift = whole(c[6]);
  row.t = decimal(c[8]), row.z = decimal(c[9]);
  row.overlap = whole(c[10]), row.second_first = whole(c[11]);
  row.second_t = decimal(c[12]);
  row.out_of_sequence = c[13].starts_with("not dated: a line year out of sequence");
  row.tabs = c[13].starts_with("not dated: tabs between its values");
  row.unnamed = c[13].find("not in the years table: ") != std::string::npos;
  return row;
}

// The years of the master that series `k` meets, at most: the file's first
// series for a chronology, else the span of the others of another name.
std::optional<std::pair<int64_t, int64_t>> master_years(const std::vector<Row>& rows, size_t k, bool chronology) {
  std::optional<std::pair<int64_t, int64_t>> span;
  for (size_t j = 0; j < rows.size(); ++j) {
    if (chronology ? j != 0 : rows[j].id == rows[k].id) continue;
    if (rows[j].length() < 1) continue;
    span = span ? std::pair(std::min(span->first, rows[j].first), std::max(span->second, rows[j].last))
                : std::pair(rows[j].first, rows[j].last);
  }
  return span;
}

int64_t common_years(int64_t first, int64_t last, const std::optional<std::pair<int64_t, int64_t>>& master) {
  if (!master) return 0;
  return std::max<int64_t>(0, std::min(last, master->second) - std::max(first, master->first) + 1);
}

// A position the series may take: its length, not after the present year,
// and the years in common asked for with the master.
void check_position(const Row& row, int64_t first, int64_t overlap, const Settings& s,
                    const std::optional<std::pair<int64_t, int64_t>>& master) {
  const int64_t last = first + row.length() - 1;
  check(last <= kPresentYear, "no position ends after the present year");
  check(overlap >= std::max<int64_t>(s.overlap, 20) && overlap <= row.length() &&
            overlap <= common_years(first, last, master),
        "a position has the years in common asked for, with the master's years");
}

void check_placement(const Row& row, const Settings& s, const std::optional<std::pair<int64_t, int64_t>>& master) {
  if (row.cells->mended || !row.new_first) return;
  check(row.new_last && row.shift && row.overlap, "a best position has its years, shift and overlap");
  check(*row.new_last - *row.new_first == row.last - row.first && *row.shift == *row.new_first - row.first,
        "the best position keeps the series' length");
  check_position(row, *row.new_first, *row.overlap, s, master);
  if (row.second_first) {
    check(*row.second_first != *row.new_first, "the second best is another position");
    check_position(row, *row.second_first, std::max<int64_t>(s.overlap, 20), s, master);
  }
  if (row.cells->verdict != dating::Verdict::dated || !row.t) return;
  constexpr double kRounding = 0.0051;
  check(*row.t >= s.min_t - kRounding && row.z && *row.z >= s.min_z - kRounding, "a series dated clears t and z");
  check(!row.second_t || *row.t - *row.second_t >= s.min_margin - 2 * kRounding,
        "a series dated stands clear of the second best");
}

// The mends of the table, each after its evidence and inside its series,
// by the series' identifier.
std::map<std::string, std::vector<dating::Mend>> check_mends_text(const std::string& text,
                                                                  const std::vector<Row>& rows) {
  std::map<std::string, std::vector<dating::Mend>> mends;
  const std::vector<std::string_view> lines = batch_fuzzing::written_lines(text);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].starts_with('#')) continue;
    driver::MendsTable line;
    check(line.add_line(1, lines[k]) == std::nullopt, "the table of mends reads back");
    const driver::MendsTable::Entry& m = *line.unmatched().front();
    mends[m.id].push_back(m.mend);
    const auto inside = [&](const Row& r) {
      return r.id == m.id && r.cells->mended && !r.unnamed && m.mend.year >= r.first && m.mend.year <= r.last &&
             (m.mend.kind == dating::MendKind::insert || m.mend.year > r.first);
    };
    check(std::any_of(rows.begin(), rows.end(), inside), "every mend stands inside a series mended");
    check(k > 0 && lines[k - 1].starts_with("# "), "every mend follows its evidence");
  }
  return mends;
}

// The years table: a line for every series dated or mended that a table can
// name, with the last year of the report.
void check_dates_text(const std::string& text, const std::vector<Row>& rows) {
  driver::YearsTable table;
  const std::vector<std::string_view> lines = batch_fuzzing::written_lines(text);
  for (size_t k = 0; k < lines.size(); ++k)
    check(table.add_line(static_cast<int32_t>(k + 1), lines[k]) == std::nullopt, "the years table reads back");
  for (const Row& row : rows) {
    if (const std::optional<int32_t> year = table.year_for(row.id)) {
      check(row.cells->verdict == dating::Verdict::dated || row.cells->mended,
            "the years table names only series dated");
      check(row.new_last == *year, "the years table gives the last year of the report");
    }
  }
  check(table.unmatched().empty(), "the years table names only series of the file");
}

// The totals line of the report, as the rows count.
std::string totals_of(const std::vector<Row>& rows) {
  int32_t counts[4] = {};
  int32_t mended = 0, kept = 0, broken = 0, tabs = 0;
  for (const Row& row : rows) {
    if (row.tabs) {
      ++tabs;
    } else if (row.out_of_sequence) {
      ++broken;
    } else if (row.cells->mended) {
      ++mended;
    } else if (row.cells->kept) {
      ++kept;
    } else {
      ++counts[static_cast<int>(row.cells->verdict)];
    }
  }
  std::string line = std::to_string(rows.size()) + " series: " + std::to_string(counts[0]) + " dated, " +
                     std::to_string(counts[1]) + " ambiguous, " + std::to_string(counts[2]) + " no match, " +
                     std::to_string(counts[3]) + " too short";
  if (mended > 0) line += ", " + std::to_string(mended) + " to mend";
  if (kept > 0) line += ", " + std::to_string(kept) + " kept at own years";
  if (broken > 0) line += ", " + std::to_string(broken) + " out of sequence";
  if (tabs > 0) line += ", " + std::to_string(tabs) + " with tabs";
  return line + "\n";
}

// The tables written re-date the file they came from, unless it cannot be
// re-dated at all (a series whose years no file can hold).
void check_round_trip(MemoryFileSystem& files, const Settings& s) {
  std::vector<std::string> tables{"--years", "a.rwl_dates.txt", "--kind", s.chronology ? "crn" : "rrw"};
  if (!s.chronology) tables.insert(tables.end(), {"--mend", "a.rwl_mends.txt"});
  const auto redated = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--report", "none", "-q", "a.rwl"});
    return batch_fuzzing::run_batch(files, arguments).status == 0;
  };
  check(redated(tables) || !redated({"--shift", "0", "--kind", s.chronology ? "crn" : "rrw"}),
        "the years table and the table of mends re-date the file");
}

void check_written(MemoryFileSystem& files, const batch_fuzzing::FileSeen& seen, const Settings& s) {
  const driver::DatedFile& dating = *seen.dating;
  check(std::ssize(dating.placement_rows) == seen.counts.nfromfile, "a row for every series read");
  std::vector<Row> rows;
  for (const driver::PlacementRow& p : dating.placement_rows) rows.push_back(read_row(p));
  for (size_t k = 0; k < rows.size(); ++k) check_placement(rows[k], s, master_years(rows, k, s.chronology));
  const auto mends = check_mends_text(files.contents("a.rwl_mends.txt"), rows);
  std::map<std::string, int> uses;
  for (const Row& row : rows) ++uses[row.id];
  for (const Row& row : rows) {
    const auto found = mends.find(row.id);
    check(!row.cells->mended || row.unnamed || row.id.empty() || found != mends.end(),
          "a series mended has its mends in the table");
    check(!row.cells->mended || !s.chronology, "a chronology gets no mends");
    if (found == mends.end() || uses[row.id] > 1 || !row.new_first || !row.new_last) continue;
    int64_t count = row.length();
    for (const dating::Mend& m : found->second) count += m.kind == dating::MendKind::insert ? 1 : -1;
    check(*row.new_last - *row.new_first + 1 == count && *row.new_last <= kPresentYear,
          "a series mended stands at the years its mends give it");
  }
  check_dates_text(files.contents("a.rwl_dates.txt"), rows);
  const auto mended = std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.cells->mended; });
  const auto dated = std::count_if(rows.begin(), rows.end(), [](const Row& r) {
    return !r.cells->mended && !r.cells->kept && !r.out_of_sequence && !r.tabs &&
           r.cells->verdict == dating::Verdict::dated;
  });
  check(dating.mended == mended && dating.dated == dated, "the file's counts are those of its rows");
  const std::string report = files.contents("a.rwl_dating.txt");
  check(report.starts_with("Dating of a.rwl against the master a.rwl\r\n") && report.ends_with("\r\n"),
        "the report is written from its head");
  check(report.find(batch_fuzzing::as_written(dating.placements + totals_of(rows))) != std::string::npos,
        "the report holds the placements and their totals");
  check_round_trip(files, s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kLongestInput) return 0;
  static const testing_support::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", kEpoch);
  const Settings s = settings_of(data[0]);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  MemoryFileSystem files;
  files.add_file("a.rwl", input);
  constexpr size_t kReadSizes[] = {0, 1, 3, 61};
  if (const size_t limit = kReadSizes[(data[0] >> 5) & 3]; limit != 0) files.limit_reads(limit);

  const batch_fuzzing::BatchRun run = batch_fuzzing::run_batch(files, arguments_of(s));
  check(run.status == 0 || run.status == 1, "the status is 0 or 1");
  check(files.contents("a.rwl") == input, "the input keeps its bytes");
  check(files.open_files() == 0 && files.temporary_files().empty(), "every file is closed, none left half-made");
  std::vector<std::string> outputs{"a.rwl", "a.rwl_dates.txt", "a.rwl_dating.txt", "a.rwl_mends.txt"};
  if (s.plot) outputs.push_back("a.rwl_spans.svg");
  std::sort(outputs.begin(), outputs.end());
  const bool written = run.files.size() == 1 && run.files[0].end == driver::FileEnd::written;
  check(files.names() == (written ? outputs : std::vector<std::string>{"a.rwl"}), "every output is written, or none");
  check((run.status == 0) == written, "the status is 0 just when the file is written");
  if (!written) {
    check(!run.err.empty(), "a file not written says why");
    return 0;
  }
  check(run.files[0].dating.has_value(), "a file dated tells what dating found");
  check_written(files, run.files[0], s);
  return 0;
}

// Fuzz entry for `--check --check-table t.tsv` on any bytes, on a file
// system in memory.
//
// Input: one control byte, then the bytes of "a.rwl". The control byte picks
// chronologies (bit 0), how many bytes one read hands over (bits 1-2: all,
// 1, 3 or 61) and whether a second file "b.rwl" follows, the first half of
// a.rwl (bit 3).
//
// Checked after every run: nothing is written but the table, and no input
// changes; every finding of a file is a line on the standard output and a
// row of the table, in the same order, each on a line the file has (none
// only for what concerns the whole file), named and sorted as its kind; a
// finding that stops the reading is the file's last; each file's summary
// counts its series and its findings by name, as they are; the status is 1
// just when a finding changes the reading. Read in small pieces, the files
// check as they do read whole.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_fuzzing.h"
#include "driver/batch/check_findings.h"

namespace {

using batch_fuzzing::check;
using batch_fuzzing::split;
using testing_support::MemoryFileSystem;

constexpr const char* kTable = "t.tsv";

// The lines a file has: each line feed, carriage return or both together
// ends one, and so does the end of the file after other bytes.
uint64_t line_count(std::string_view bytes) {
  uint64_t lines = 0;
  for (size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] != '\n' && bytes[k] != '\r') continue;
    ++lines;
    if (bytes[k] == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') ++k;
  }
  return lines + (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' ? 1 : 0);
}

const decadal::FindingKind* kind_named(std::string_view name) {
  for (const decadal::FindingKind* kind : driver::check_finding_kinds())
    if (kind->name == name) return kind;
  return nullptr;
}

// Findings that concern the whole file rather than a line of it.
bool of_the_whole_file(const decadal::FindingKind* kind) {
  return kind == &ringmend::check_finding::unreadable || kind == &ringmend::check_finding::no_series ||
         kind == &decadal::finding::unknown_mode;
}

struct Row {
  std::string_view file, line, series, name, sort, message;
  const decadal::FindingKind* kind = nullptr;
};

std::vector<Row> table_rows(std::string_view table) {
  const std::vector<std::string_view> lines = split(table);
  check(!lines.empty() && std::string(lines[0]) + "\n" == driver::table_header(), "the table has its header");
  check(table.ends_with('\n'), "the table is written whole");
  std::vector<Row> rows;
  for (size_t k = 1; k < lines.size(); ++k) {
    std::vector<std::string_view> cells = split(lines[k], "\t");
    if (lines[k].ends_with('\t')) cells.emplace_back();
    check(cells.size() == 6, "a row of the table has its six fields");
    Row row{cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]};
    row.kind = kind_named(row.name);
    check(row.kind != nullptr && row.sort == driver::sort_word(row.kind->sort),
          "a finding is of a kind, with its sort");
    rows.push_back(row);
  }
  return rows;
}

// Findings counted by the name of their kind.
using Counts = std::map<std::string, size_t, std::less<>>;

// The summary: "FILE: N series read", then ", no findings" or the counts by
// name of either sort.
Counts summary_counts(std::string_view summary, const batch_fuzzing::FileSeen& seen) {
  const std::string head = seen.input + ": " + std::to_string(seen.counts.nfromfile) + " series read";
  check(summary.starts_with(head), "the summary counts the series read");
  summary.remove_prefix(head.size());
  Counts counts;
  if (summary == ", no findings") return counts;
  for (std::string_view sort : split(summary, "; ")) {
    if (sort.empty()) continue;
    const size_t colon = sort.find(": ");
    check(colon != std::string_view::npos, "a sort in the summary has its counts");
    const std::string_view words = sort.substr(0, colon);
    check(words == "changes the reading" || words == "notes", "a sort in the summary is named");
    for (std::string_view count : split(sort.substr(colon + 2), ", ")) {
      const size_t blank = count.rfind(' ');
      check(blank != std::string_view::npos, "a count in the summary has its name");
      const auto number = batch_fuzzing::whole_number(count.substr(blank + 1));
      const decadal::FindingKind* kind = kind_named(count.substr(0, blank));
      check(number && *number > 0 && kind != nullptr, "a count in the summary is of a kind");
      check((kind->sort == decadal::FindingSort::changes_reading) == (words == "changes the reading"),
            "a count in the summary stands under its sort");
      check(counts.emplace(kind->name, static_cast<size_t>(*number)).second, "a kind is counted once");
    }
  }
  return counts;
}

// One file's findings, as shown and as the table has them (its rows from
// `at` on); gives whether one changes the reading.
bool check_file(const batch_fuzzing::FileSeen& seen, std::string_view bytes, const std::vector<Row>& rows, size_t& at) {
  check(seen.check.has_value(), "a file checked tells its findings");
  const std::vector<std::string_view> shown = split(seen.shown);
  check(!shown.empty() && seen.shown.ends_with('\n'), "a file checked ends with its summary");
  const uint64_t lines = line_count(bytes);
  Counts counts;
  bool changes = false;
  for (size_t k = 0; k + 1 < shown.size(); ++k, ++at) {
    check(at < rows.size() && rows[at].file == seen.input, "every finding shown is a row of the table");
    const Row& row = rows[at];
    const auto line = batch_fuzzing::whole_number(row.line);
    check(line ? *line >= 1 && static_cast<uint64_t>(*line) <= lines : row.line.empty() && of_the_whole_file(row.kind),
          "a finding stands on a line the file has");
    const std::string place = seen.input + ":" + (line ? std::string(row.line) + ":" : "") + " ";
    const std::string series = row.series.empty() ? "" : "series " + std::string(row.series) + ": ";
    check(shown[k].starts_with(place + series + std::string(row.name) + ": "), "a finding shown is its row");
    const bool stops = row.kind == &decadal::finding::too_many_text_lines ||
                       row.kind == &decadal::finding::too_many_values;
    check(!stops || k + 2 == shown.size(), "a finding that stops the reading is the last");
    ++counts[std::string(row.name)];
    changes = changes || row.kind->sort == decadal::FindingSort::changes_reading;
  }
  check(summary_counts(shown.back(), seen) == counts, "the summary counts the findings");
  Counts told;
  for (const driver::CheckedFile::Count& count : seen.check->counts) told.emplace(count.name, count.count);
  check(told == counts && seen.check->changes_reading == changes, "the file's counts are its findings");
  return changes;
}

struct Checked {
  batch_fuzzing::BatchRun run;
  std::string table;
};

Checked check_files(const std::vector<std::pair<std::string, std::string>>& inputs, bool chronology, size_t read_size) {
  MemoryFileSystem files;
  std::vector<std::string> arguments{"--check", "--check-table", kTable, "--kind", chronology ? "crn" : "rrw"};
  for (const auto& [name, bytes] : inputs) {
    files.add_file(name, bytes);
    arguments.push_back(name);
  }
  if (read_size != 0) files.limit_reads(read_size);
  Checked checked{batch_fuzzing::run_batch(files, arguments), {}};
  for (const auto& [name, bytes] : inputs) check(files.contents(name) == bytes, "the inputs keep their bytes");
  check(files.open_files() == 0 && files.temporary_files().empty(), "every file is closed, none left half-made");
  std::vector<std::string> names{kTable};
  for (const auto& input : inputs) names.push_back(input.first);
  std::sort(names.begin(), names.end());
  check(files.names() == names, "nothing is written but the table");
  checked.table = files.contents(kTable);
  return checked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool chronology = (data[0] & 1) != 0;
  constexpr size_t kReadSizes[] = {0, 1, 3, 61};
  const size_t read_size = kReadSizes[(data[0] >> 1) & 3];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::pair<std::string, std::string>> inputs{{"a.rwl", bytes}};
  if ((data[0] & 8) != 0) inputs.emplace_back("b.rwl", bytes.substr(0, bytes.size() / 2));

  const Checked checked = check_files(inputs, chronology, read_size);
  const batch_fuzzing::BatchRun& run = checked.run;
  check(run.files.size() == inputs.size(), "every file is checked");
  const std::vector<Row> rows = table_rows(checked.table);
  size_t at = 0;
  bool changes = false;
  for (size_t k = 0; k < inputs.size(); ++k) {
    check(run.files[k].input == inputs[k].first, "the files are checked in their order");
    changes = check_file(run.files[k], inputs[k].second, rows, at) || changes;
  }
  check(at == rows.size(), "the table holds nothing else");
  check(run.status == (changes ? 1 : 0), "the status is 1 just when a finding changes the reading");
  check(run.err.empty(), "every message of the reading is a finding");
  if (read_size != 0) {
    const Checked whole = check_files(inputs, chronology, 0);
    check(whole.run.out == run.out && whole.table == checked.table, "a file read in pieces checks as read whole");
  }
  return 0;
}

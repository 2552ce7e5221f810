// Fuzz entry for whole runs: the dialogue, the reader, the edit, the writer
// and the report, on a terminal and a file system in memory.
//
// Input: one control byte, then the console answers (lines ending in line
// feeds), then the byte 0x1E, then the bytes of the input file "in.rwl".
// The control byte picks a failure of the file system (low 3 bits: 4 no space
// at the first write, 5 a failing close of the output, 6 a read error half
// way through the input, 7 the output refuses writing; others none), how many
// bytes one read hands over (bits 3-4: all, 1, 3 or 61) and whether an older,
// longer output file is there before the run (bit 5).
//
// Checked after every run: the run ends through the stop or the failure
// report; a failure the file system gave never ends in a normal end; the
// input keeps its bytes; the output holds only lines the writer and the
// report write; and every series the console shows as changed is in the
// output, in order, with its count of values. Every run works on the same
// series tables, made once (making them is most of a short run); after
// every 16th the tables are checked to be as made, so that no run can see
// what an earlier one read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "driver/fronts/dialogue_run.h"
#include "driver/run/series_store.h"
#include "recordio/channels.h"
#include "split_text.h"
#include "support/memory_file_system.h"
#include "support/string_terminal.h"

namespace {

constexpr const char* kInput = "in.rwl";
constexpr const char* kOutput = "in.rwl_inc.txt";
constexpr char kSeparator = '\x1e';
const std::string kOldOutput = std::string(200000, 'o') + "\r\n";

// The table head of a run over chronologies.
constexpr std::string_view kChronologyHead = "\n          ID          FYOM    LYOM      N    m_indx     Ext.ID\n";

// A broken promise: names the check that failed, then aborts for the fuzzer.
void check(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "whole run: broken promise: %s\n", promise);
  std::abort();
}

using fuzz_text::split;

// An integer field as the writer fills it: right-aligned digits with an
// optional minus sign, or asterisks when the number does not fit.
bool integer_field(std::string_view field, int64_t* value = nullptr) {
  if (field.find_first_not_of('*') == std::string_view::npos) return !field.empty() && value == nullptr;
  const size_t start = field.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  std::string_view number = field.substr(start);
  const bool negative = number[0] == '-';
  if (negative) number.remove_prefix(1);
  if (number.empty() || number.size() > 12) return false;
  int64_t v = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (value != nullptr) *value = negative ? -v : v;
  return true;
}

bool integer_fields(std::string_view text, size_t width) {
  for (size_t at = 0; at < text.size(); at += width)
    if (!integer_field(text.substr(at, width))) return false;
  return text.size() % width == 0;
}

bool measurement_line(std::string_view line) {
  return line.size() >= 18 && line.size() <= 72 && (line.size() - 12) % 6 == 0 && integer_field(line.substr(8, 4)) &&
         integer_fields(line.substr(12), 6);
}

bool chronology_line(std::string_view line) {
  if (line.size() != 80 || !integer_field(line.substr(6, 4))) return false;
  for (size_t slot = 0; slot < 10; ++slot) {
    if (!integer_field(line.substr(10 + 7 * slot, 4)) || !integer_field(line.substr(14 + 7 * slot, 3))) return false;
  }
  return true;
}

bool report_line(std::string_view line, std::string_view head, std::initializer_list<size_t> widths) {
  if (!line.starts_with(head)) return false;
  std::string_view rest = line.substr(head.size());
  for (size_t width : widths) {
    if (rest.size() < width || !integer_field(rest.substr(0, width))) return false;
    rest.remove_prefix(width);
    if (rest.starts_with(" to")) rest.remove_prefix(3);
  }
  return rest.empty();
}

// The framed common-interval report, line by line.
bool report(const std::vector<std::string_view>& lines, size_t at) {
  const std::string frame = "   " + std::string(42, '*');
  return lines.size() - at == 9 && lines[at].empty() && lines[at + 1] == frame &&
         report_line(lines[at + 2], "   **  Time span of chronology: ", {5, 5}) &&
         report_line(lines[at + 3], "   **  Number of series in chronology: ", {6}) &&
         report_line(lines[at + 4], "   **  Optimum common interval: ", {5, 5}) &&
         report_line(lines[at + 5], "   **  Number of years included: ", {12}) &&
         report_line(lines[at + 6], "   **  Number of Series included:     ", {7}) &&
         report_line(lines[at + 7], "   **  Number of rings:               ", {7}) && lines[at + 8] == frame;
}

// A series as the console shows it after the edit.
struct Changed {
  std::string_view id;
  int64_t fyom = 0;
  bool fyom_known = false;
  int64_t n = 0;
  bool n_known = false;
};

std::vector<Changed> changed_series(std::string_view transcript) {
  constexpr std::string_view kTo = "     to :>";
  std::vector<Changed> series;
  constexpr std::string_view kPrompt = " Enter new LYOM :> ";
  for (std::string_view line : split(transcript, "\n")) {
    if (line.starts_with(kPrompt)) line.remove_prefix(kPrompt.size());
    if (!line.starts_with(kTo)) continue;
    const std::string_view fields = line.substr(kTo.size());
    check(fields.size() >= 40, "the result line holds its fields");
    Changed c;
    c.id = fields.substr(0, 8);
    c.fyom_known = integer_field(fields.substr(8, 8), &c.fyom);
    c.n_known = integer_field(fields.substr(24, 8), &c.n);
    series.push_back(c);
  }
  return series;
}

bool is_marker(std::string_view field) { return field == "   999" || field == " -9999"; }

// Whether a series line names the series `id` in its first `width` columns:
// a year from -1000 to -9999 takes the last of them for its sign.
bool names_series(std::string_view line, std::string_view id, size_t width) {
  if (line.substr(0, width) == id.substr(0, width)) return true;
  return line[width - 1] == '-' && line.substr(0, width - 1) == id.substr(0, width - 1);
}

// Takes the lines of one measurement series from `at`; false when they are not
// the series `c` with its count.
bool take_measurement_series(const std::vector<std::string_view>& lines, size_t& at, const Changed& c) {
  int64_t values = 0;
  for (; at < lines.size() && measurement_line(lines[at]); ++at) {
    const std::string_view line = lines[at];
    if (!names_series(line, c.id, 8)) return false;
    for (size_t f = 12; f < line.size(); f += 6) {
      if (is_marker(line.substr(f, 6))) {
        ++at;
        return f + 6 == line.size() && values == c.n;
      }
      ++values;
    }
  }
  return false;
}

bool take_chronology_series(const std::vector<std::string_view>& lines, size_t& at, const Changed& c) {
  const int64_t first = ((c.fyom % 10) + 10) % 10;
  const int64_t slots = first + c.n;
  const int64_t line_count = slots / 10 + 1;
  for (int64_t k = 0; k < line_count; ++k, ++at) {
    if (at >= lines.size() || !chronology_line(lines[at]) || !names_series(lines[at], c.id, 6)) return false;
    for (int64_t slot = 0; slot < 10; ++slot) {
      const int64_t position = 10 * k + slot;
      const bool value = position >= first && position < slots;
      if (!value && lines[at].substr(10 + 7 * static_cast<size_t>(slot), 7) != "9990  0") return false;
    }
  }
  return true;
}

// Every line of the output is one the run writes, in the order it writes them;
// with `changed` given, the series are exactly those.
void check_output(std::string_view output, bool chronology, const std::vector<Changed>* changed) {
  if (output.empty()) return;
  check(output.ends_with("\r\n"), "the output ends with a line end");
  const std::vector<std::string_view> lines = split(output, "\r\n");
  size_t at = 0;
  if (changed != nullptr) {
    for (const Changed& c : *changed) {
      if (!c.n_known || c.n < 1) continue;  // nothing is written for it
      if (!c.fyom_known) return;            // its extent cannot be told
      check(chronology ? take_chronology_series(lines, at, c) : take_measurement_series(lines, at, c),
            "a changed series is written with its count");
    }
  } else {
    while (at < lines.size() && (chronology ? chronology_line(lines[at]) : measurement_line(lines[at]))) ++at;
  }
  if (at == lines.size()) return;
  // An unreadable work record of the report is written as it stands, and
  // ends the report.
  if (at + 1 == lines.size() && lines[at].starts_with(" ") && lines[at].size() <= 41) return;
  check(report(lines, at), "the output holds only series lines and the report");
}

bool ends_with_failure_report(std::string_view transcript) {
  const std::vector<std::string_view> lines = split(transcript, "\n");
  if (lines.size() < 3 || !transcript.ends_with("\n")) return false;
  const size_t n = lines.size();
  return (lines[n - 3] == "? I/O Error:" || lines[n - 3] == "? System Error:") && lines[n - 2].starts_with("? ") &&
         lines[n - 1].starts_with("? ") && lines[n - 1].find("(UNIT=") != std::string_view::npos &&
         lines[n - 1].ends_with(",...");
}

// The normal end, the pause of the early endings, or one of the stop texts.
bool ends_with_stop(std::string_view transcript) {
  const std::vector<std::string_view> lines = split(transcript, "\n");
  if (lines.size() < 2 || !transcript.ends_with("\n")) return false;
  const std::string_view last = lines.back();
  return (last == " " && lines[lines.size() - 2].ends_with(" records ")) || last == " Hit RETURN to Quit" ||
         last == "sbr trrw:  over 25 text lines" || last == " too many series for subroutine Commint" ||
         last.starts_with("sbr trrw:  over 5000 values in series ") ||
         last.starts_with("sbr datar:  over 5000 values in series ");
}

template <typename Table>
bool same_bytes(const Table& a, const Table& b, size_t count = std::tuple_size_v<Table>) {
  return std::memcmp(a.data(), b.data(), count * sizeof a[0]) == 0;
}

// Slots are made as they are handed out: tables as made have none made yet.
bool as_made(const driver::SeriesTables& t) {
  static const std::unique_ptr<driver::SeriesTables> made = driver::make_series_tables();
  const driver::SeriesTables& m = *made;
  return t.slots_made() == 0 && m.slots_made() == 0 && same_bytes(t.values, m.values) &&
         same_bytes(t.depth, m.depth, driver::kValueCapacity) && same_bytes(t.revbuf, m.revbuf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t separator = rest.find(kSeparator);
  const std::string_view answers = rest.substr(0, separator);
  const std::string input(separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1));

  testing_support::MemoryFileSystem files;
  files.add_file(kInput, input);
  if ((control & 0x20) != 0) files.add_file(kOutput, kOldOutput);
  constexpr size_t kReadSizes[] = {0, 1, 3, 61};
  if (const size_t limit = kReadSizes[(control >> 3) & 3]; limit != 0) files.limit_reads(limit);
  // The failure, if any, that the file system hands out during the run.
  switch (control & 7) {
    case 4:
      files.fail_write(1);
      break;
    case 5:
      files.fail_close(kOutput, "Input/output error");
      break;
    case 6:
      files.fail_read_after(kInput, input.size() / 2);
      break;
    case 7:
      files.refuse_writing(kOutput, "Permission denied");
      break;
    default:
      break;
  }

  std::deque<std::string> typed;
  for (std::string_view line : split(answers, "\n")) typed.emplace_back(line);
  testing_support::StringTerminal terminal(std::move(typed));
  static const std::unique_ptr<driver::SeriesTables> tables = driver::make_series_tables();
  const int status = driver::run_dialogue(terminal, files, *tables);
  const std::string& transcript = terminal.transcript;
  static uint32_t runs = 0;
  if (++runs % 16 == 0) check(as_made(*tables), "the series tables are left as made");

  // To see what a finding did: WHOLE_RUN_SHOW=1 whole_run_fuzz <input>
  static const bool show = std::getenv("WHOLE_RUN_SHOW") != nullptr;
  if (show) {
    std::fprintf(stderr, "status %d\n--- transcript\n%s--- output\n%s---\n", status, transcript.c_str(),
                 files.has(kOutput) ? files.contents(kOutput).c_str() : "(none)");
  }
  check(status == 0 || status == recordio::kFailureStatus, "the status is 0 or the failure status");
  check(status == 0 ? ends_with_stop(transcript) : ends_with_failure_report(transcript),
        "the run ends through the stop or the failure report");
  check(files.contents(kInput) == input, "the input keeps its bytes");
  check(files.open_files() == 0, "every file is closed");
  const bool failed = files.failures_given() > 0;
  if (failed) check(transcript.find("Normal termination") == std::string::npos, "a failure never ends normally");

  if (files.has(kOutput)) {
    const std::string output = files.contents(kOutput);
    if (output != kOldOutput) {
      const bool chronology = transcript.find(kChronologyHead) != std::string::npos;
      const std::vector<Changed> changed = changed_series(transcript);
      check_output(output, chronology, files.failures_given() == 0 ? &changed : nullptr);
    }
  }
  return 0;
}

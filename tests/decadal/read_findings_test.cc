// Every finding of the reader on a small file of its own: its name, its
// sort, the line where it first shows and the series it concerns.
#include "decadal/read_findings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "decadal/trrw_fixture.h"

namespace decadal {
namespace {

// Owns its strings, since a Recorder keeps it after the callback that delivered the finding has
// returned. The defaulted == compares all four fields, so an expected list matches only when name,
// sort, line and series agree at each position.
struct Found {
  std::string name;
  FindingSort sort;
  uint64_t line;
  std::string series;
  bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, which is why it stands in the same namespace
// as Found; without it a failed comparison would show raw bytes. The quotes make an empty series
// visible, such as the one expected for a plain tab.
void PrintTo(const Found& f, std::ostream* out) {
  *out << f.name << (f.sort == FindingSort::note ? " (note)" : " (changes)") << " line " << f.line << " series '"
       << f.series << "'";
}

// Keeps a finding in up to two forms: as a Found for the expected list and, when the reader is to
// print it as well, as text for comparison with the console. Nothing clears either, so one
// Recorder serves one reading.
class Recorder : public ReadListener {
 public:
  // The kind is compared by address, so this relies on the reader passing the objects of namespace
  // finding themselves, not copies of them. Tabs are the mixed case: only a message that starts
  // with ">> " is expected on the console too.
  void found(const Finding& f) override {
    found_.push_back({std::string(f.kind.name), f.kind.sort, f.line, std::string(f.series)});
    // The values a line's fields give, misplaced as they may be, are read without a word.
    // So is a year that a tab blanked, which makes its line text.
    const bool silent = &f.kind == &finding::split_value || &f.kind == &finding::blank_value ||
                        &f.kind == &finding::shifted_year ||
                        (&f.kind == &finding::tabs_move_values && !f.message.starts_with(">> "));
    // Notes stay out, so a note that reached the console would make the two texts differ. The line
    // end is added because the message comes without one and the console has it.
    if (f.kind.sort == FindingSort::changes_reading && !silent) said_ += std::string(f.message) + "\n";
  }
  std::vector<Found> found_;
  std::string said_;  // the messages of the findings that change what is read
};

constexpr FindingSort kChanges = FindingSort::changes_reading;
constexpr FindingSort kNote = FindingSort::note;

// Ten fields of six columns, which is a whole decade after a year ending in 0; behind the head of
// line() they fill columns 13 to 72.
const std::string kTen = "   101   102   103   104   105   106   107   108   109   110";

// The head is 12 columns, the identifier padded to 8 and the year right-aligned in 4. The fields
// must bring their own leading blanks, as in "     1", or the values after them slip out of their
// columns.
std::string line(const char* id, int year, const std::string& fields) {
  char head[16];
  std::snprintf(head, sizeof head, "%-8s%4d", id, year);
  return head + fields + "\n";
}

// The "#" has to land in column 80 to mark a title, so the identifier is padded to exactly 79
// columns first.
std::string block_title(const std::string& id) {
  std::string title = id;
  title.resize(79, ' ');
  return title + "#\n";
}

// Columns 9 to 12, where a year would stand, hold "e no" in these lines, so the reader takes them
// for text.
std::string text_lines(int count) {
  std::string lines;
  for (int k = 0; k < count; ++k) lines += "text line no " + std::to_string(k) + "\n";
  return lines;
}

std::string long_series() {
  std::string lines;
  for (int year = 1990; year < 1990 + 501 * 10; year += 10) lines += line("LONG", year, kTen);
  return lines;
}

// Reads every series of `file` as `mode` with a listener, to the end or the stop.
std::vector<Found> findings_of(const std::string& file, const char* mode, std::string& console, std::string& said) {
  TrrwBench bench(file);
  // The reader gets only the address, so the recorder has to live until the last read is done.
  Recorder recorder;
  bench.trrw.listen(&recorder);
  // The limits on text lines and values end the run by throwing RunEnd. Caught here, it leaves the
  // findings and the console text gathered so far, so those cases are checked like the others.
  try {
    for (bench.read(mode); bench.nread > 0; bench.read(mode)) {
    }
  } catch (const recordio::RunEnd&) {
  }
  console = bench.console();
  said = recorder.said_;
  return recorder.found_;
}

TEST(ReadFindings, EachOnAFileOfItsOwn) {
  using F = std::vector<Found>;
  struct Case {
    const char* name;
    std::string file;
    F found;
    // Last, with a default, so that only chronologies ("ir") and the unknown mode need to name
    // one.
    const char* mode = "mr";
  } cases[] = {
      {"out of sequence", line("A", 1990, kTen) + line("A", 2010, "     1   999"),
       F{{"out-of-sequence", kChanges, 2, "A"}}},
      {"values after the end", "head\n" + line("A", 2000, "     5   999     7"),
       F{{"values-after-end", kChanges, 2, "A"}}},
      {"no end marker, at the series' first line", "head\n" + line("OPEN", 1990, kTen) + line("OPEN", 2000, "     1"),
       F{{"no-end-marker", kChanges, 2, "OPEN"}}},
      {"a block that does not read, dropped",
       line("A", 2000, "     1   999") + block_title("BAD1") + "n        2      1990  (2F8.3)\n   1.000   x.000\n" +
           line("NEXT", 2000, "     7   999"),
       F{{"block-unreadable", kChanges, 4, "BAD1"}, {"block-dropped", kChanges, 2, "BAD1"}}},
      {"no block header", line("A", 2000, "     1   999") + block_title("LOST") + "a comment\n",
       F{{"no-block-header", kChanges, 2, "LOST"}}},
      {"over 25 text lines", text_lines(26) + line("A", 2000, "     1   999"),
       F{{"too-many-text-lines", kChanges, 26, ""}}},
      {"over 5000 values", long_series(), F{{"too-many-values", kChanges, 501, "LONG"}}},
      {"over 5000 values in a block", block_title("BIG") + "n     5001      1990  (10F8.3)\n",
       F{{"too-many-values", kChanges, 2, "BIG"}}},
      {"unknown mode", line("A", 2000, "     1   999"), F{{"unknown-mode", kChanges, 0, ""}}, "  "},
      {"a value field with a blank between its digits", line("A", 2000, "     5  1 62   999"),
       F{{"split-value", kChanges, 1, "A"}}},
      {"the last value field of a line split",
       line("A", 1990, "   101   102   103   104   105   106   107   108   109 1 10") + line("A", 2000, "     1   999"),
       F{{"split-value", kChanges, 1, "A"}}},
      {"a blank value field before a value", line("A", 2000, "     5           7   999"),
       F{{"blank-value", kChanges, 1, "A"}}},
      {"blanks after the marker are nothing", line("A", 2000, "     5   999") + line("B", 2000, "     5   999      "),
       F{}},
      {"a year a column to the left", "ATK101 1856      1   999\n", F{{"shifted-year", kChanges, 1, "ATK101 1"}}},
      {"a value that is no number, before the first series", "TEST7A  1734  1230   456     .    12    34   999\n",
       F{{"value-not-a-number", kChanges, 1, "TEST7A"}}},
      {"a value that is no number, between series: no text line",
       line("A", 2000, "     1   999") + line("B", 2000, "     1     .   999") + line("C", 2000, "     1   999"),
       F{{"value-not-a-number", kChanges, 2, "B"}}},
      {"a value that is no number, in a series: no text line",
       line("A", 1990, kTen) + line("A", 2000, "   101     .   103") + line("A", 2010, "     1   999"),
       F{{"value-not-a-number", kChanges, 2, "A"}, {"out-of-sequence", kChanges, 3, "A"}}},
      {"a value that is no number in a chronology", "CHR0011990 500  7   .  3\nCHR0011990 500  79990  0\n",
       F{{"value-not-a-number", kChanges, 1, "CHR001"}}, "ir"},
      {"tabs between values", "A       2000     1\t   999\n",
       F{{"tabs-move-values", kChanges, 1, "A"}, {"blank-value", kChanges, 1, "A"}}},
      {"a tab after an identifier of 8 columns blanks the year",
       "ABCDEFGH\t2000\t1\t999\nABCDEFGH\t2010\t1\t999\n" + line("B", 2000, "     1   999"),
       F{{"tabs-move-values", kChanges, 1, "ABCDEFGH"}}},
      {"tabs that move values on a line that lost them: no tab note",
       "A       2000\t1\t.\t3\n" + line("B", 2000, "     1   999"), F{{"value-not-a-number", kChanges, 1, "A"}}},
      {"the tab note at the first line whose tabs move nothing",
       "A       2000     1\t   999\nB\t2000     1   999\nC\t2000     1   999\n",
       F{{"tabs-move-values", kChanges, 1, "A"}, {"blank-value", kChanges, 1, "A"}, {"tab", kNote, 2, ""}}},
      {"tabs after the last value", line("A", 2000, "     1   999\t\t"), F{{"tab", kNote, 1, ""}}},
      {"a tab in a header line", "Site:\tOak 1995\n" + line("A", 2000, "     1   999"), F{{"tab", kNote, 1, ""}}},
      {"text between series",
       "head\n" + line("A", 2000, "     1   999") + "comment\ncomment\n" + line("B", 2000, "     1   999"),
       F{{"text-between-series", kNote, 3, ""}}},
      {"text in a series", line("A", 1990, kTen) + "comment\ncomment\n" + line("A", 2000, "     1   999"),
       F{{"text-in-series", kNote, 2, "A"}}},
      {"blank line in a series", line("A", 1990, kTen) + "\n\n" + line("A", 2000, "     1   999") + "\n",
       F{{"blank-in-series", kNote, 2, "A"}}},
      {"another identifier on a later line", line("A", 1990, kTen) + line("B", 2000, kTen) + line("C", 2010, "   999"),
       F{{"id-changes", kNote, 2, "A"}}},
      {"an identifier used twice",
       line("A", 2000, "     1   999") + line("B", 2000, "     1   999") + line("A", 2000, "     2   999"),
       F{{"reused-id", kNote, 3, "A"}}},
      {"both units",
       line("A", 2000, "     1   999") + line("B", 2000, "     1 -9999") + line("C", 2000, "     1   999"),
       F{{"mixed-units", kNote, 2, "B"}}},
      {"negative values", line("A", 2000, "     5  -999    -6   999"), F{{"negative-value", kNote, 1, "A"}}},
      {"a negative chronology index", "CHR0011990 500  7-100  79990  0\n", F{{"negative-value", kNote, 1, "CHR001"}},
       "ir"},
      {"an identifier outside ASCII",
       "\xC3\x81"
       "1     2000     1   999\n",
       F{{"non-ascii-id", kNote, 1,
          "\xC3\x81"
          "1"}}},
      {"past column 80",
       line("A", 2000, "     1   999") + line("B", 2000, "     1   999" + std::string(57, ' ') + "xyz"),
       F{{"past-column-80", kNote, 2, ""}}},
      {"blanks past column 80 are nothing", line("A", 2000, "     1   999" + std::string(70, ' ')), F{}},
      {"a tab", "A\t2000     1   999\nB\t2000     1   999\n", F{{"tab", kNote, 1, ""}}},
      {"lines ended by a carriage return alone", "head\rA       2000     1   999\r", F{{"cr-line-ends", kNote, 1, ""}}},
      {"line ends of two kinds", "head\r\n" + line("A", 2000, "     1   999"), F{{"mixed-line-ends", kNote, 2, ""}}},
      {"CR CR LF ends a line as CR LF does", "head\r\r\nA       2000     1   999\r\n", F{}},
      {"a byte-order mark", "\xEF\xBB\xBF" + line("A", 2000, "     1   999"), F{{"byte-order-mark", kNote, 1, ""}}},
      {"a clean file with its header",
       "Site\nSpecies\nPeople\n" + line("A", 1995, "     1     2     3     4     5") + line("A", 2000, "     6   999") +
           line("B", 1990, kTen) + line("B", 2000, "   999"),
       F{}},
      {"a data block in a clean file",
       block_title("BLOCK") + "n        2      1801  (2F8.3)\n   1.000   2.000\n" + line("A", 2000, "     1   999"),
       F{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string console, said;
    // Has to come before the comparison below, as this call fills both texts.
    EXPECT_EQ(findings_of(c.file, c.mode, console, said), c.found);
    // The findings that change what is read are the reader's own messages.
    EXPECT_EQ(said, console);
  }
}

// The names are matched as text by the cases above, so each must be distinct and keep to
// lower-case letters, digits and hyphens.
TEST(ReadFindings, EveryKindHasAStableNameAndAMeaning) {
  std::vector<std::string> names;
  for (const FindingKind* kind : finding_kinds()) {
    EXPECT_FALSE(kind->meaning.empty()) << kind->name;
    EXPECT_EQ(kind->name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string_view::npos)
        << kind->name;
    names.emplace_back(kind->name);
  }
  // adjacent_find compares neighbours only, so equal names must first be brought together.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace decadal

// Checking files with the built program: every finding of the reading on a
// file of its own, the line for each file, the table of findings, the exit
// status, nothing written beside the inputs; and batch runs on several
// threads showing and writing exactly what one thread does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "dating/region_file.h"
#include "e2e/program_run.h"
#include "support/decadal_text.h"
#include "support/text_helpers.h"

namespace e2e {
namespace {

using dating_testing::tree_widths;
using testing_support::measurement_text;

// A full decade line's values: ten fields of six columns and no end marker, so a series made of
// these alone stays open.
const std::string kTen = "   101   102   103   104   105   106   107   108   109   110";
// One value and the end marker 999, the shortest ending that still gives the series a value.
const std::string kEnd = "     1   999";
// Compared with a whole line of the help, so a change of wording there has to be made here too.
const std::string kKindsHead = "The findings of --check: NAME (sort), what it is and what the reader does:";

// Builds one decadal line: the identifier padded to 8 columns, the year in 4, then `fields` as
// given. An identifier of up to 8 characters and a four-digit year make 12 characters, which fit
// in `head` with the closing null; the values therefore start in column 13.
std::string row(const char* id, int year, const std::string& fields) {
  char head[16];
  std::snprintf(head, sizeof head, "%-8s%4d", id, year);
  return head + fields + "\n";
}

// A count of 0 gives an empty string. The case with 26 text lines uses it to reach the line at
// which the reading gives up.
std::string repeated(int count, const std::string& text) {
  std::string lines;
  for (int k = 0; k < count; ++k) lines += text;
  return lines;
}

// Pads the identifier so that '#' falls in column 80. The identifier may have at most 79
// characters, since the padding is an unsigned difference.
std::string block_title(const std::string& id) { return id + std::string(79 - id.size(), ' ') + "#\n"; }

std::string long_series() {
  std::string lines;
  for (int year = 1990; year < 1990 + 501 * 10; year += 10) lines += row("LONG", year, kTen);
  return lines;
}

// Splits at '\n' and drops it; a '\n' at the very end adds no empty line. Empty text gives an
// empty vector, so a caller that takes back() needs a transcript with at least one line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Check, EveryFindingOnAFileOfItsOwn) {
  struct Case {
    std::string file;                   // none: f.rwl is not there
    std::vector<std::string> findings;  // each line up to its message
    std::string summary;                // after "f.rwl: "
  };
  // A file's kind comes from its name: no check reads an unknown kind, so
  // unknown-mode never shows here.
  // clang-format off
  const Case cases[] = {
      {row("A", 1990, kTen) + row("A", 2010, kEnd), {"f.rwl:2: series A: out-of-sequence: "},
       "1 series read; changes the reading: out-of-sequence 1"},
      {"head\n" + row("A", 2000, "     5   999     7"), {"f.rwl:2: series A: values-after-end: "},
       "1 series read; changes the reading: values-after-end 1"},
      {row("A", 2000, kEnd) + row("OPEN", 1990, kTen) + row("OPEN", 2000, "     1"),
       {"f.rwl:2: series OPEN: no-end-marker: "}, "1 series read; changes the reading: no-end-marker 1"},
      {row("A", 2000, kEnd) + block_title("BAD1") + "n        2      1990  (2F8.3)\n   1.000   x.000\n" +
           row("NEXT", 2000, "     7   999"),
       {"f.rwl:4: series BAD1: block-unreadable: ", "f.rwl:2: series BAD1: block-dropped: "},
       "2 series read; changes the reading: block-unreadable 1, block-dropped 1"},
      {row("A", 2000, kEnd) + block_title("LOST") + "a comment\n", {"f.rwl:2: series LOST: no-block-header: "},
       "1 series read; changes the reading: no-block-header 1"},
      {repeated(26, "a text line\n") + row("A", 2000, kEnd), {"f.rwl:26: too-many-text-lines: "},
       "0 series read; changes the reading: too-many-text-lines 1"},
      {long_series(), {"f.rwl:501: series LONG: too-many-values: "},
       "0 series read; changes the reading: too-many-values 1"},
      {row("A", 2000, "     5  1 62   999"), {"f.rwl:1: series A: split-value: "},
       "1 series read; changes the reading: split-value 1"},
      {row("A", 2000, "     5           7   999"), {"f.rwl:1: series A: blank-value: "},
       "1 series read; changes the reading: blank-value 1"},
      {"ATK101 1856      1   999\n", {"f.rwl:1: series ATK101 1: shifted-year: "},
       "1 series read; changes the reading: shifted-year 1"},
      {"TEST7A  1734  1230   456     .    12    34   999\n" + row("B", 2000, kEnd),
       {"f.rwl:1: series TEST7A: value-not-a-number: >> sbr trrw:  line year 1734 of series TEST7A skipped: a value "
        "is not a number"},
       "1 series read; changes the reading: value-not-a-number 1"},
      {"bbc03a\t1805\t2428\t1203\t1411\t1429\t1255\nbbc03a\t1810\t1412\t1276\t999\n",
       {"f.rwl:1: series bbc03a: tabs-move-values: >> sbr trrw:  tabs between the values of series bbc03a: read as "
        "blanks to columns of 8"},
       "1 series read; changes the reading: tabs-move-values 1"},
      {"ABCDEFGH\t2000\t1\t999\n" + row("B", 2000, kEnd),
       {"f.rwl:1: series ABCDEFGH: tabs-move-values: a tab blanks the year's columns"},
       "1 series read; changes the reading: tabs-move-values 1"},
      {"", {"f.rwl: unreadable: no such file"}, "0 series read; changes the reading: unreadable 1"},
      {"only text\n", {"f.rwl: no-series: no series read"}, "0 series read; changes the reading: no-series 1"},
      {"head\n" + row("A", 2000, kEnd) + "comment\ncomment\n" + row("B", 2000, kEnd),
       {"f.rwl:3: text-between-series: "}, "2 series read; notes: text-between-series 1"},
      {row("A", 1990, kTen) + "comment\ncomment\n" + row("A", 2000, kEnd), {"f.rwl:2: series A: text-in-series: "},
       "1 series read; notes: text-in-series 1"},
      {row("A", 1990, kTen) + "\n\n" + row("A", 2000, kEnd) + "\n", {"f.rwl:2: series A: blank-in-series: "},
       "1 series read; notes: blank-in-series 1"},
      {row("A", 1990, kTen) + row("B", 2000, kTen) + row("C", 2010, "   999"), {"f.rwl:2: series A: id-changes: "},
       "1 series read; notes: id-changes 1"},
      {row("A", 2000, kEnd) + row("B", 2000, kEnd) + row("A", 2000, kEnd), {"f.rwl:3: series A: reused-id: "},
       "3 series read; notes: reused-id 1"},
      {row("A", 2000, kEnd) + row("B", 2000, "     1 -9999"), {"f.rwl:2: series B: mixed-units: "},
       "2 series read; notes: mixed-units 1"},
      {row("A", 2000, "     5  -999    -6   999"), {"f.rwl:1: series A: negative-value: "},
       "1 series read; notes: negative-value 1"},
      {"\xC3\x81" "1     2000     1   999\n", {"f.rwl:1: series \xC3\x81" "1: non-ascii-id: "},
       "1 series read; notes: non-ascii-id 1"},
      {row("A", 2000, kEnd + std::string(57, ' ') + "xyz"), {"f.rwl:1: past-column-80: "},
       "1 series read; notes: past-column-80 1"},
      {"A\t2000     1   999\n", {"f.rwl:1: tab: "}, "1 series read; notes: tab 1"},
      {row("A", 2000, "     1   999\t") + "B       2000\t1\t999\nC\t2000     1   999\n",
       {"f.rwl:1: tab: ", "f.rwl:2: series B: tabs-move-values: ", "f.rwl:2: series B: blank-value: "},
       "3 series read; changes the reading: blank-value 1, tabs-move-values 1; notes: tab 1"},
      {"head\rA       2000     1   999\r", {"f.rwl:1: cr-line-ends: "}, "1 series read; notes: cr-line-ends 1"},
      {"head\r\n" + row("A", 2000, kEnd), {"f.rwl:2: mixed-line-ends: "}, "1 series read; notes: mixed-line-ends 1"},
      {"\xEF\xBB\xBF" + row("A", 2000, kEnd), {"f.rwl:1: byte-order-mark: "},
       "1 series read; notes: byte-order-mark 1"},
      {"head\n" + row("A", 2000, kEnd), {}, "1 series read, no findings"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The summary serves as the case's name in a failure, since the cases carry no other label.
    SCOPED_TRACE(c.summary);
    ScratchFolder folder;
    // An empty text stands for a file that is not there, which is how the unreadable case comes
    // about; an input of zero bytes cannot be expressed in this table.
    if (!c.file.empty()) folder.write("f.rwl", c.file);
    // Taken after the input is written, so the comparison at the end of the loop sees just what
    // the run itself adds or removes.
    const std::set<std::string> before = names_in(folder);
    const RunResult run = folder.run_with_arguments({"--check", "f.rwl"});
    // The expected status follows from the summary. "1 series read; notes: tab 1" gives 0, because
    // notes alone do not fail a check; a summary that has both sorts gives 1.
    const bool changes = c.summary.find("changes the reading") != std::string::npos;
    EXPECT_EQ(run.status, changes ? 1 : 0);
    // The reader's messages are the findings: nothing is said twice.
    EXPECT_EQ(run.errors, "");
    const std::vector<std::string> lines = lines_of(run.transcript);
    // One line for each finding and one for the summary. This has to be an ASSERT: the lines below
    // index `lines` and take its back(), which a shorter transcript would not allow.
    ASSERT_EQ(lines.size(), c.findings.size() + 1) << run.transcript;
    for (size_t k = 0; k < c.findings.size(); ++k) EXPECT_TRUE(lines[k].starts_with(c.findings[k])) << lines[k];
    EXPECT_EQ(lines.back(), "f.rwl: " + c.summary);
    EXPECT_EQ(names_in(folder), before);
    // For the missing file there is nothing to compare; the set of names above already shows that
    // the run did not create it.
    if (!c.file.empty()) {
      EXPECT_EQ(folder.read("f.rwl"), c.file);
    }
  }
}

// The same bytes are read under two names and with --kind, to show that the name chooses the kind
// and that the option overrides it.
TEST(Check, TheMessageIsTheReadersAndQuietShowsNothing) {
  ScratchFolder folder;
  folder.write("a.crn", "head\n" + row("A", 2000, "     5   999     7"));
  const RunResult run = folder.run_with_arguments({"--check", "a.crn"});
  // A chronology by its name: the line is read as one, and holds no marker.
  EXPECT_EQ(lines_of(run.transcript).back(), "a.crn: 0 series read; changes the reading: no-end-marker 1, no-series 1");
  // The bytes of a.crn under a measurement name: now 999 is the end marker, and the 7 behind it is
  // the value dropped.
  folder.write("a.rwl", "head\n" + row("A", 2000, "     5   999     7"));
  EXPECT_EQ(lines_of(folder.run_with_arguments({"--check", "--kind", "rrw", "a.crn"}).transcript).back(),
            "a.crn: 1 series read; changes the reading: values-after-end 1");
  // The whole transcript is compared here, message included, where the table of cases above stops
  // at the beginning of each message.
  EXPECT_EQ(folder.run_with_arguments({"--check", "a.rwl"}).transcript,
            "a.rwl:2: series A: values-after-end: >> sbr trrw:  values after the end marker of series A dropped\n"
            "a.rwl: 1 series read; changes the reading: values-after-end 1\n");
  // Quiet takes away the lines but not the result: the status still tells a script that a finding
  // changes the reading.
  const RunResult quiet = folder.run_with_arguments({"-q", "--check", "a.rwl"});
  EXPECT_EQ(quiet.transcript, "");
  EXPECT_EQ(quiet.status, 1);
}

TEST(Check, TheTableOfFindings) {
  ScratchFolder folder;
  folder.write("a.rwl", "head\n" + row("A", 2000, "     5   999     7") + "A\t2000     1   999\n");
  folder.write("b.rwl", row("B", 2000, kEnd));
  folder.write("old.tsv", "an old table\n");
  // gone.rwl is never written, so its row has neither line nor series. old.tsv is there beforehand
  // to show that an older table is replaced, not added to.
  const RunResult run = folder.run_with_arguments({"--check-table", "old.tsv", "a.rwl", "b.rwl", "gone.rwl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(folder.read("old.tsv"),
            "file\tline\tseries\tname\tsort\tmessage\n"
            "a.rwl\t2\tA\tvalues-after-end\tchanges-reading\t>> sbr trrw:  values after the end marker of series A "
            "dropped\n"
            "a.rwl\t3\t\ttab\tnote\ta tab, read as blanks to the next column of 8\n"
            "a.rwl\t3\tA\treused-id\tnote\tthe identifier of an earlier series of the file\n"
            "gone.rwl\t\t\tunreadable\tchanges-reading\tno such file\n");
  // The run leaves no file besides the table, and does not create the missing input.
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"a.rwl", "b.rwl", "old.tsv"}));

  // Never over an input: the files are checked all the same.
  const RunResult over = folder.run_with_arguments({"--check-table", "./b.rwl", "a.rwl", "b.rwl"});
  // The finding in a.rwl is enough for status 1, so the refusal itself is shown by the message and
  // by the unchanged bytes of b.rwl. The table is named ./b.rwl and the input b.rwl: the two
  // spellings must be recognised as one file.
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.errors, "ringmend: ./b.rwl: it is also an input of this run (b.rwl); ./b.rwl not written\n");
  EXPECT_EQ(folder.read("b.rwl"), row("B", 2000, kEnd));
  EXPECT_EQ(lines_of(over.transcript).back(), "b.rwl: 1 series read, no findings");
}

TEST(Check, WrongCommandLines) {
  ScratchFolder folder;
  folder.write("a.rwl", row("A", 2000, kEnd));
  const std::string hint = "\nTry 'ringmend --help' for more information.\n";
  // In each row the last string is the expected message and all before it are the arguments.
  const std::vector<std::string> errors[] = {
      {"--check", "--shift", "1", "a.rwl", "ringmend: --check excludes --shift"},
      {"--check", "--date-against", "a.rwl", "a.rwl", "ringmend: --check excludes dating"},
      {"--check", "--report", "none", "a.rwl", "ringmend: --check excludes --report"},
      {"--check", "--plot", "a.rwl", "ringmend: --check excludes --plot"},
      {"--check", "-v", "a.rwl", "ringmend: --check excludes --verbose"},
      {"--check=yes", "a.rwl", "ringmend: --check takes no value"},
      {"--check-table=", "a.rwl", "ringmend: --check-table needs the name of a table"},
      {"--check", "--jobs", "0", "a.rwl", "ringmend: --jobs needs a whole number of 1 or more, not '0'"},
      {"--shift", "1", "--jobs", "two", "a.rwl", "ringmend: --jobs needs a whole number of 1 or more, not 'two'"},
      {"--check", "ringmend: no input file"},
  };
  for (const std::vector<std::string>& c : errors) {
    // Leaves off the last string, the message, which must not reach the command line.
    const std::vector<std::string> arguments(c.begin(), c.end() - 1);
    const RunResult run = folder.run_with_arguments(arguments);
    // Status 2 sets a wrong command line apart from status 1, which a run gives when a file fails
    // or has a finding that changes the reading.
    EXPECT_EQ(run.status, 2) << c.back();
    EXPECT_EQ(run.errors, c.back() + hint);
    EXPECT_EQ(run.transcript, "");
  }
  // Checked once after all the rows: no refused command line may have left a table or an output,
  // the one with --shift included.
  EXPECT_EQ(names_in(folder), std::set<std::string>{"a.rwl"});
}

// Takes names and sorts from the help's own text, so a finding added to the help without a row in
// the guide fails here. The comparison goes one way: a row that only the guide has is not noticed.
TEST(Check, TheGuideTablesEveryKindAsTheHelpDoes) {
  ScratchFolder folder;
  const std::string guide = testing_support::slurp(std::filesystem::path(RINGMEND_SOURCE_DIR) / "docs/checking.md");
  const std::vector<std::string> help = lines_of(folder.run_with_arguments({"--help"}).transcript);
  size_t kinds = 0;
  // Runs on to the end of the help, so any later line of the same shape is also looked up in the
  // guide. When the heading is not found, the loop does not run at all.
  for (auto line = std::find(help.begin(), help.end(), kKindsHead); line != help.end(); ++line) {
    const size_t open = line->find(" (");
    // An entry is indented by exactly two blanks; deeper lines are its explanation.
    if (!line->starts_with("  ") || line->starts_with("   ") || open == std::string::npos) continue;
    const std::string name = line->substr(2, open - 2);
    // The line must end in the closing bracket. For "  tab (note)", 12 characters long, `open` is
    // 5, so the name is the 3 characters from 2 and the sort the 12 - 5 - 3 = 4 characters from 7.
    const std::string sort = line->substr(open + 2, line->size() - open - 3);
    EXPECT_NE(guide.find("| `" + name + "` | " + sort + " | "), std::string::npos) << name;
    ++kinds;
  }
  // Guards against an empty pass: with a changed heading or layout no entry would be compared, and
  // `kinds` would stay 0.
  EXPECT_GT(kinds, 20u);
}

// Files that show lines on both streams, one that fails, one with nothing to
// say: `count` of them, k.rwl from 0.
void write_files(const ScratchFolder& folder, int count) {
  for (int k = 0; k < count; ++k) {
    std::string file = measurement_text("S" + std::to_string(k), 1137 + k, tree_widths(1100, 120, 900 + k));
    // Adds a series with a value after its end marker, so that the file has something to report
    // and can still be read.
    if (k % 3 == 1) file += "head\n" + row("X", 2000, "     5   999     7");
    // Replaces the whole file, and so must come after the line above: for k = 7 and k = 22 both
    // conditions hold, and the text without series wins.
    if (k % 5 == 2) file = "only text\n";
    folder.write(std::to_string(k) + ".rwl", file);
  }
  // Written for every run, also for those that do not date; the count of files in the test of
  // threads includes it.
  folder.write("trees.rwl", dating_testing::region_trees_file());
}

// What one run showed and left, held in memory, because the ScratchFolder is local to the function
// that fills this.
struct Folder {
  RunResult run;
  std::vector<std::pair<std::string, std::string>> files;  // every file, with its bytes
};

// Takes the arguments by value, as it adds the inputs to them: 0.rwl and on in the order of their
// numbers, then missing.rwl, which is not written and makes every run fail for one file.
Folder run_in_a_folder(std::vector<std::string> arguments, int count) {
  ScratchFolder folder;
  write_files(folder, count);
  for (int k = 0; k < count; ++k) arguments.push_back(std::to_string(k) + ".rwl");
  arguments.push_back("missing.rwl");
  // A file dated against itself names the day of its run: both runs name one day, even across midnight.
  Folder result{folder.run_with_arguments(arguments, "", {{"SOURCE_DATE_EPOCH", "1700000000"}}), {}};
  // The names come sorted, so two results can be compared as vectors whatever the order in which
  // threads wrote the files.
  for (const std::string& name : names_in(folder)) result.files.emplace_back(name, folder.read(name));
  return result;
}

// Each command line runs twice, in two folders with the same contents, and differs only in --jobs.
// Both streams are compared whole, so the order of the lines counts too, not just their presence.
TEST(Jobs, EightThreadsShowAndWriteWhatOneDoes) {
  constexpr int kFiles = 24;
  const std::vector<std::string> runs[] = {
      {"--check", "--check-table", "t.tsv"},
      {"--shift", "5", "--report", "separate", "--plot"},
      {"-v", "--last-year", "2000"},
      // The master's own file too, each of its series against the others.
      {"--date-against", "trees.rwl", "-v", "--plot", "trees.rwl"},
      // With the tables of every file, and the one series drawn that a file names.
      {"--date-against", "trees.rwl", "--tables", "--series-plot", "TREE1", "--correlation", "spearman", "trees.rwl"},
  };
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run.front());
    std::vector<std::string> one = run;
    // The option goes in before run_in_a_folder adds the files; in the dating runs it thus stands
    // behind an input name, trees.rwl.
    one.insert(one.end(), {"--jobs", "1"});
    std::vector<std::string> eight = run;
    eight.insert(eight.end(), {"--jobs", "8"});
    const Folder in_turn = run_in_a_folder(one, kFiles);
    const Folder threaded = run_in_a_folder(eight, kFiles);
    EXPECT_EQ(in_turn.run.status, 1);
    EXPECT_EQ(threaded.run.status, in_turn.run.status);
    EXPECT_EQ(threaded.run.transcript, in_turn.run.transcript);
    EXPECT_EQ(threaded.run.errors, in_turn.run.errors);
    // The two streams are joined because a check reports the missing file on standard output,
    // while other runs may report it as an error.
    EXPECT_NE((in_turn.run.errors + in_turn.run.transcript).find("missing.rwl: "), std::string::npos);
    EXPECT_EQ(threaded.files, in_turn.files);
    // The inputs are 24 numbered files and trees.rwl, 25 in all. More than that proves that the
    // run wrote something, so the comparison above is not one of inputs alone.
    EXPECT_GT(in_turn.files.size(), static_cast<size_t>(kFiles) + 1);
  }
}

void expect_run(const RunResult& run, int status, const std::string& transcript, const std::string& errors) {
  EXPECT_EQ(run.status, status);
  EXPECT_EQ(run.transcript, transcript);
  EXPECT_EQ(run.errors, errors);
}

// Sameness is judged by the file and not by its spelling: ./a.rwl and a link are both refused,
// while the first mention is still written.
TEST(Jobs, AFileNamedTwiceIsRefusedTheSecondTime) {
  ScratchFolder folder;
  folder.write("a.rwl", row("A", 2000, kEnd));
  std::vector<std::string> arguments{"--shift", "1", "a.rwl", "./a.rwl"};
  std::string refused =
      "ringmend: ./a.rwl: it is the same file as a.rwl, named before it in this run; ./a.rwl not written\n";
  std::set<std::string> names{"a.rwl", "a.rwl_inc.txt"};
  // A link, where the system lets a user make one (under wine it does not).
  std::error_code no_link;
  // The target is relative to the link's own folder, so it does not depend on where the test runs.
  // The overload with an error code reports a refusal instead of throwing.
  std::filesystem::create_symlink("a.rwl", folder.path() / "link.rwl", no_link);
  if (!no_link) {
    // Argument, message and name are added together, so the expectations below hold with or
    // without the link.
    arguments.push_back("link.rwl");
    refused += "ringmend: link.rwl: it is the same file as a.rwl, named before it in this run; link.rwl not written\n";
    names.insert("link.rwl");
  }
  // One refusal makes the status 1, although a.rwl itself was written.
  expect_run(folder.run_with_arguments(arguments), 1, "a.rwl: 1 series written to a.rwl_inc.txt\n", refused);
  EXPECT_EQ(names_in(folder), names);
  // A check writes no output for its inputs, so its refusal says "not read again" where the shift
  // says "not written".
  expect_run(folder.run_with_arguments({"--check", "a.rwl", "a.rwl"}), 1, "a.rwl: 1 series read, no findings\n",
             "ringmend: a.rwl: it is the same file as a.rwl, named before it in this run; a.rwl not read again\n");
}

}  // namespace
}  // namespace e2e

// New years and mends for series in memory, held against the command line on
// the same files: the series written after each are the program's output
// file, the changes its change log, the table entries that name no series
// those it names; what cannot be done is refused whole, in its words.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver/redating/change_log.h"
#include "ringmend/program_run.h"
#include "ringmend/ringmend.h"

namespace ringmend {
namespace {

using ringmend_testing::copied;
using ringmend_testing::example_file;
using ringmend_testing::run_program;
using testing_support::ScratchFolder;

// The changes as the program's change log writes them, in lines ended by CR LF.
std::string log_text(const std::vector<Change>& changes) {
  // Hands the library's changes to the program's own ChangeLog, so the layout of the lines comes
  // from there and only the changes themselves are under test.
  driver::ChangeLog log;
  for (const Change& c : changes) {
    const driver::YearsChange years{c.old_first, c.old_last, c.new_first, c.new_last};
    const driver::ChangeSource source{c.table, c.line};
    if (c.change == "moved") {
      log.moved(c.id, years, source);
    } else {
      // Whatever is not "moved" is taken for a mend: its word must parse and its year must be set,
      // as both are dereferenced unchecked.
      log.mended(c.id, {*dating::parse_mend_word(c.change), *c.year}, years, source);
    }
  }
  std::string text;
  // The log's text ends its lines with LF alone, while the file it is compared with has CR LF.
  for (const char c : log.text()) text += c == '\n' ? "\r\n" : std::string(1, c);
  return text;
}

// What Redated and Mended have in common, so that one loop can check years and mends alike.
// Unmatched entries are left out, and the cases with a table check those themselves.
struct Done {
  std::vector<Series> series;
  std::vector<Change> changes;
  std::string problem;
};

TEST(Redating, EveryWayIsTheProgramsOnTheSameFile) {
  struct Case {
    const char* what;
    std::vector<std::string> options;  // before --log --report none FILE
    // The folder's name must end in its separator, since the cases append the table's file name
    // directly to it.
    std::function<Done(const std::vector<Series>&, const std::string& folder)> library;
  };
  const std::string years_table = "# new last years\nOAK01 1400\nOAK04, 1600\nNOSUCH 1700\n";
  const std::string mends_table = "OAK02 insert 1249\n# a note\nOAK03 merge 1419\n";
  const Case cases[] = {
      {"a last year for all",
       {"--last-year", "2020"},
       [](const std::vector<Series>& s, const std::string&) {
         Redated r = redate(s, LastYearForAll{2020});
         return Done{r.series, r.changes, r.problem};
       }},
      {"a shift",
       {"--shift", "-12"},
       [](const std::vector<Series>& s, const std::string&) {
         Redated r = redate(s, ShiftForAll{-12});
         return Done{r.series, r.changes, r.problem};
       }},
      {"a years table",
       {"--years", "years.txt"},
       [](const std::vector<Series>& s, const std::string& folder) {
         // The table's name must be the very path given to the program, which the change log
         // repeats. NOSUCH is no series of the file: it comes back as unmatched and is no problem
         // that stops the others.
         const YearsTable table{folder + "years.txt", {{"OAK01", 1400, 2}, {"OAK04", 1600, 3}, {"NOSUCH", 1700, 4}}};
         Redated r = redate(s, table);
         EXPECT_EQ(r.unmatched.size(), 1u);
         return Done{r.series, r.changes, r.problem};
       }},
      {"a table of mends",
       {"--mend", "mends.txt"},
       [](const std::vector<Series>& s, const std::string& folder) {
         // Unlike the years table, this one is read from the file the program reads, so the line
         // numbers are the reader's own: 1 for OAK02 and 3 for OAK03, past the note.
         const MendsTableText table = read_mends_table(folder + "mends.txt");
         EXPECT_EQ(table.problem, "");
         Mended m = apply_mends(s, Kind::measurement, table.table);
         EXPECT_TRUE(m.unmatched.empty());
         return Done{m.series, m.changes, m.problem};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string oak = copied(folder, example_file("oak.rwl"));
    folder.write("years.txt", years_table);
    folder.write("mends.txt", mends_table);
    std::vector<std::string> arguments;
    for (const std::string& option : c.options) {
      // An option ending in .txt names a table and becomes its path in the scratch folder. The
      // size is tested first because for "-12", of three characters, size() - 4 would wrap round
      // and substr would throw.
      arguments.push_back(option.size() > 4 && option.substr(option.size() - 4) == ".txt" ? folder.name(option)
                                                                                          : option);
    }
    arguments.insert(arguments.end(), {"--log", "--report", "none", oak});
    run_program(arguments);
    // The copy is read after the program's run, which puts its results in files of other names
    // beside it; both sides thus start from the same series.
    const Done done = c.library(read_file(oak).series, folder.name(""));
    EXPECT_EQ(done.problem, "");
    EXPECT_EQ(write_series(done.series, Kind::measurement).bytes, folder.read("oak.rwl_inc.txt"));
    EXPECT_EQ(log_text(done.changes), folder.read("oak.rwl_changes.tsv"));
  }
}

TEST(Redating, WhatCannotBeDoneIsRefusedWhole) {
  const std::vector<Series> series = read_file(example_file("oak.rwl").string()).series;
  // The limit holds for the years after the shift: 10200 is the file's year 1200 moved by 9000.
  EXPECT_EQ(redate(series, ShiftForAll{9000}).problem,
            "series OAK01 would be written with the year 10200, which no decadal file can hold");
  EXPECT_EQ(redate(series, YearsTable{"t", {{"OAK01", 1400, 1}, {" OAK01 ", 1500, 3}}}).problem,
            "t line 3: OAK01 is given already on line 1");
  struct Case {
    std::vector<MendEntry> mends;
    std::string problem;
  };
  // Each case passes the checks that the one before it fails or does not reach: 1000 lies outside
  // 1151 to 1349; 1151 lies inside but has no ring before it; 1249 is good for either mend, but
  // not for both, and the later line is the one blamed.
  const Case cases[] = {
      {{{"OAK02", {dating::MendKind::insert, 1000}, 4}}, "m line 4: insert 1000: not a year of OAK02, 1151 to 1349"},
      {{{"OAK02", {dating::MendKind::merge, 1151}, 2}},
       "m line 2: merge 1151: the first year of OAK02, with no ring before it to merge with"},
      {{{"OAK02", {dating::MendKind::insert, 1249}, 1}, {"OAK02", {dating::MendKind::merge, 1249}, 2}},
       "m line 2: merge 1249: a second mend of OAK02 at this year"},
  };
  for (const Case& c : cases) EXPECT_EQ(apply_mends(series, Kind::measurement, {"m", c.mends}).problem, c.problem);
  std::vector<Series> twice = {series[1], series[1]};
  EXPECT_EQ(apply_mends(twice, Kind::measurement, {"m", {{"OAK02", {dating::MendKind::insert, 1249}, 7}}}).problem,
            "m line 7: OAK02 names two series of the file, which the table cannot tell apart");
  // The table is empty, so the refusal comes from the kind alone and not from an entry.
  EXPECT_EQ(apply_mends(series, Kind::chronology, {"m", {}}).problem, "a chronology's index cannot be mended");
}

}  // namespace
}  // namespace ringmend

// Dating from the command line, on a file system in memory: series cut out of
// a region's trees and moved by known offsets are found at their true years,
// the years table written re-dates exactly the series dated, and bad input is
// refused with a clear message and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dating/placement.h"
#include "dating/region_file.h"
#include "dating/series_statistics.h"
#include "driver/against_master/dating_report.h"
#include "driver/batch/console_report.h"
#include "driver/fronts/batch_command.h"
#include "driver/region_run.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"
#include "support/scoped_environment.h"
#include "support/string_streams.h"

namespace driver {
namespace {

using namespace driver_testing;
using dating::Verdict;
using dating_testing::tree_widths;
using testing_support::measurement_text;
using testing_support::MemoryFileSystem;

TEST(DatingRun, SeriesAreFoundAtTheirTrueYearsAgainstTreesOrAChronology) {
  for (const bool chronology : {false, true}) {
    SCOPED_TRACE(chronology ? "against the chronology" : "against the trees");
    MemoryFileSystem files = region_files();
    const RunResult result = run(files, {"--date-against", chronology ? "repeat.crn" : "trees.rwl", "-q", "site.rwl"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.messages, "");
    const std::vector<std::string> table = lines_of(files.contents("site.rwl_dates.txt"));
    const std::vector<SiteSeries> series = site_series();
    // Two lines of heading, then one line for each series in the order of the file.
    ASSERT_EQ(table.size(), series.size() + 2);
    for (size_t k = 0; k < series.size(); ++k) {
      const SiteSeries& s = series[k];
      const Verdict verdict = chronology ? s.against_chronology : s.against_trees;
      const std::string& line = table[k + 2];
      if (verdict == Verdict::dated) {
        // Runs of blanks are narrowed to one, so the column widths of the table do not matter
        // here.
        EXPECT_EQ(std::regex_replace(line, std::regex(" +"), " "), s.id + " " + std::to_string(s.true_last));
      } else {
        // A series not dated becomes a note that begins with #, so the table can serve as a years
        // table without naming it.
        EXPECT_TRUE(line.starts_with("# " + s.id + " " + std::string(verdict_words(verdict)))) << line;
      }
    }
  }
}

TEST(DatingRun, TheTableWrittenReDatesExactlyTheDatedSeries) {
  MemoryFileSystem files = region_files();
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "site.rwl"}).status, 0);
  files.add_file("dates.txt", files.contents("site.rwl_dates.txt"));
  ASSERT_EQ(run(files, {"--years", "dates.txt", "--report", "none", "site.rwl"}).status, 0);
  // Taken before the next --years run, which writes to the same site.rwl_inc.txt.
  const std::string redated = files.contents("site.rwl_inc.txt");

  std::string true_years;
  for (const SiteSeries& s : site_series()) {
    // ELSE and SHORT get no line here, so the comparison also covers what a run does with series
    // its table does not name.
    if (s.against_trees == Verdict::dated) true_years += s.id + " " + std::to_string(s.true_last) + "\n";
  }
  files.add_file("true.txt", true_years);
  ASSERT_EQ(run(files, {"--years", "true.txt", "--report", "none", "site.rwl"}).status, 0);
  EXPECT_EQ(redated, files.contents("site.rwl_inc.txt"));
  // Guards against two runs that agree because neither moved anything.
  EXPECT_NE(redated, files.contents("site.rwl"));
}

// A tree of 1400-1499 with absent rings marked as archives mark them, at both
// ends and inside: placed by the rings it has, its line in the table is its
// last year in the file moved by the shift.
std::vector<double> marked_widths() {
  std::vector<double> widths = tree_widths(1400, 100, 906);
  // Marks the years 1400, 1401, 1450 and 1497 to 1499, so the rings with a width run from 1402 to
  // 1496.
  for (size_t i : {0, 1, 50, 97, 98, 99}) widths[i] = -0.999;
  return widths;
}

// The file has the tree at 1150-1249, so the shift is 250 and the table must say 1249 + 250 =
// 1499. Counting from the last ring with a width would give 1496, and a run by that table would
// put the tree three years early.
TEST(DatingRun, AbsentRingsDoNotMoveTheLineOfTheTable) {
  MemoryFileSystem files = region_files();
  files.add_file("marked.rwl", measurement_text("MARKED", 1150, marked_widths()));
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "marked.rwl"}).status, 0);
  const std::vector<std::string> table = lines_of(files.contents("marked.rwl_dates.txt"));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(std::regex_replace(table[2], std::regex(" +"), " "), "MARKED 1499");
  files.add_file("dates.txt", files.contents("marked.rwl_dates.txt"));
  ASSERT_EQ(run(files, {"--years", "dates.txt", "--report", "none", "marked.rwl"}).status, 0);
  const std::string redated = files.contents("marked.rwl_inc.txt");
  ASSERT_EQ(run(files, {"--last-year", "1499", "--report", "none", "marked.rwl"}).status, 0);
  EXPECT_EQ(redated, files.contents("marked.rwl_inc.txt"));
}

// The cells of the report's line for series `id`, split at blanks.
std::vector<std::string> report_cells(const std::string& report, const std::string& id) {
  // The blank after the identifier keeps TREE1 from matching TREE10. The first matching line wins,
  // which for a series is its line of placements, as the segment parts come later. No match gives
  // an empty vector, so check the size before indexing.
  for (const std::string& line : lines_of(report)) {
    if (!line.starts_with(id + " ")) continue;
    std::istringstream in(line);
    std::vector<std::string> cells;
    for (std::string cell; in >> cell;) cells.push_back(cell);
    return cells;
  }
  return {};
}

TEST(DatingRun, TheReportGivesEachSeriesItsYearsScoresAndVerdict) {
  MemoryFileSystem files = region_files();
  const RunResult result = run(files, {"--date-against", "trees.rwl", "site.rwl"});
  EXPECT_EQ(result.shown, "site.rwl: 6 series, 4 dated; dates to site.rwl_dates.txt, report to site.rwl_dating.txt\n");
  const std::string report = files.contents("site.rwl_dating.txt");
  EXPECT_TRUE(
      report.starts_with("Dating of site.rwl against the master trees.rwl\r\n\r\n"
                         "Master: trees.rwl, the biweight mean of 12 measurement series,"));
  const std::vector<std::string> moved = report_cells(report, "MOVED1");
  ASSERT_EQ(moved.size(), 14u) << report;
  EXPECT_EQ(std::vector<std::string>(moved.begin(), moved.begin() + 3),
            (std::vector<std::string>{"MOVED1", "1137", "1256"}));
  EXPECT_EQ(std::vector<std::string>(moved.begin() + 4, moved.begin() + 7),
            (std::vector<std::string>{"1100", "1219", "-37"}));
  EXPECT_LT(std::stod(moved[3]), 0.3);                                     // r where it stands
  EXPECT_TRUE(std::regex_match(moved[7], std::regex("0\\.[5-9]\\d\\d")));  // r where it fits, three decimals
  EXPECT_EQ(moved[13], "dated");
  EXPECT_EQ(report_cells(report, "SHORT"),
            (std::vector<std::string>{"SHORT",   "1200",  "1239", "-",   "-",       "-",   "-",      "-",
                                      "-",       "-",     "-",    "-",   "-",       "too", "short:", "40",
                                      "values,", "fewer", "than", "the", "overlap", "of",  "50"}));
  EXPECT_NE(report.find("a negative lag marks a ring missing from the series"), std::string::npos);
  // Its segments are checked where it would stand, and at its years in the
  // file, where it meets the master nowhere: every segment has flag A.
  const size_t proposed = report.find("\r\nMOVED1  at the proposed years 1100 to 1219\r\n");
  ASSERT_NE(proposed, std::string::npos);
  const size_t segments = report.find("  at its years in the file, 1137 to 1256:\r\n");
  ASSERT_NE(segments, std::string::npos);
  // Where it would stand every segment fits, the last one ending at its last year.
  const std::vector<std::string> at_proposed = lines_of(report.substr(proposed + 2, segments - proposed - 2));
  ASSERT_EQ(at_proposed.size(), 5u) << report;
  for (size_t k = 2; k < at_proposed.size(); ++k) {
    EXPECT_TRUE(std::regex_search(at_proposed[k], std::regex("^ +\\d+ +\\d+ +0\\.\\d{3} +- +-$"))) << at_proposed[k];
  }
  EXPECT_TRUE(at_proposed.back().starts_with("    1170    1219 ")) << at_proposed.back();
  const std::vector<std::string> first_segment = report_cells(report.substr(segments), "    1150");
  ASSERT_GE(first_segment.size(), 4u);
  EXPECT_EQ(first_segment[3], "A");
}

// Ties what the report object is told to what the report file says: row k is compared with series
// k and with the line of the same series in the text.
TEST(DatingRun, EachFileDatedIsToldWithTheReportsPlacementsAsRows) {
  MemoryFileSystem files = region_files();
  files.add_file("empty.rwl", "");
  std::vector<std::pair<std::string, DatedFile>> dated;
  const RunResult result = run(files, {"--date-against", "trees.rwl", "empty.rwl", "site.rwl"}, &dated);
  EXPECT_EQ(result.status, 1);  // for the empty file, which is not told of
  ASSERT_EQ(dated.size(), 1u);
  EXPECT_EQ(dated[0].first, "site.rwl");
  const std::vector<PlacementRow>& rows = dated[0].second.placement_rows;
  const std::vector<SiteSeries> series = site_series();
  ASSERT_EQ(rows.size(), series.size());
  const std::vector<std::string_view> heads = placement_heads();
  EXPECT_EQ(heads.front(), "ID");
  EXPECT_EQ(heads.back(), "Verdict");
  const std::string report = files.contents("site.rwl_dating.txt");
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].verdict, series[k].against_trees) << series[k].id;
    ASSERT_EQ(rows[k].cells.size(), heads.size());
    // The report's line holds the same cells, laid out in columns.
    std::string cells;
    // The verdict's cell can hold several words while report_cells splits at each blank, so both
    // sides are joined again with single blanks before they are compared.
    for (const std::string& cell : rows[k].cells) cells += (cells.empty() ? "" : " ") + cell;
    std::string words;
    for (const std::string& word : report_cells(report, series[k].id)) words += (words.empty() ? "" : " ") + word;
    EXPECT_EQ(std::regex_replace(cells, std::regex(" +"), " "), words);
  }
  EXPECT_EQ(rows[0].cells[5], "1219");  // MOVED1's new last year
}

// The line of the segment check that begins with `from`, in the part of the
// report after `after`.
std::string segment_line(const std::string& report, int32_t from, const std::string& after = "") {
  // The year must be the first number of its line and be followed by a blank, so a segment that
  // ends in that year does not match.
  const std::regex begins("^ +" + std::to_string(from) + " ");
  // If `after` is not found, find gives npos, and substr would throw; cut down to the size it
  // gives an empty text and so an empty result.
  for (const std::string& line : lines_of(report.substr(std::min(report.find(after), report.size()))))
    if (std::regex_search(line, begins)) return line;
  return {};
}

TEST(DatingRun, SegmentsBeforeAMissingRingAreFlaggedWithTheLagThatFits) {
  // Ring 1250 lost: dated by its outermost ring, every ring before the loss
  // stands a year too late.
  std::vector<double> widths = tree_widths(1150, 200, 906);
  // Element 100 is 1250. The 199 rings left start at 1151 in the file and end at 1151 + 198 =
  // 1349, the true last year; the ring of 1150 thus stands at 1151.
  widths.erase(widths.begin() + 100);
  MemoryFileSystem files = region_files();
  files.add_file("gap.rwl", measurement_text("GAP", 1151, widths));
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "gap.rwl"}).status, 0);
  const std::string report = files.contents("gap.rwl_dating.txt");
  const std::string in_file = "  at its years in the file, ";
  // 1175-1224 and 1200-1249 lie wholly before the loss, so both fit one year earlier: flag B, lag
  // -1 and the r at that lag. The segments from 1225 and 1250 hold rings from both sides and are
  // not checked.
  for (int32_t from : {1175, 1200}) {
    EXPECT_TRUE(std::regex_search(segment_line(report, from, in_file), std::regex(" B +-1 +0\\.\\d{3}$"))) << report;
  }
  // Wholly after the loss, where the years are right: no flag and no better lag.
  for (int32_t from : {1275, 1300}) {
    EXPECT_TRUE(std::regex_search(segment_line(report, from, in_file), std::regex(" 0\\.\\d{3} +- +-$"))) << report;
  }
}

TEST(DatingRun, AFileCheckedAgainstItselfMeetsOnlyTheOtherSeries) {
  MemoryFileSystem files = region_files();
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "trees.rwl"}).status, 0);
  const std::string report = files.contents("trees.rwl_dating.txt");
  for (int32_t k = 0; k < 12; ++k) {
    const std::vector<std::string> cells = report_cells(report, "TREE" + std::to_string(k));
    ASSERT_EQ(cells.size(), 14u) << report;
    EXPECT_EQ(cells[6], "0") << cells[0];
    EXPECT_LT(std::stod(cells[7]), 0.9) << cells[0] << " met itself";
    EXPECT_EQ(cells[13], "dated") << cells[0];
  }
  // Said once, not on every line.
  EXPECT_EQ(std::regex_replace(report, std::regex("namesake"), "").size() + 8, report.size());
  const std::vector<std::string> tree3 = report_cells(report, "TREE3");
  // Against the master of the other trees TREE3 has the same placement, only
  // no namesake in the master.
  files.add_file("others.rwl", dating_testing::region_trees_file(3));
  ASSERT_EQ(run(files, {"--date-against", "others.rwl", "-q", "trees.rwl"}).status, 0);
  const std::vector<std::string> against_others = report_cells(files.contents("trees.rwl_dating.txt"), "TREE3");
  EXPECT_EQ(against_others, tree3);
  // A second copy of TREE3 in the master is left out with the first.
  files.add_file("twice.rwl",
                 dating_testing::region_trees_file() + measurement_text("TREE3", 1105, tree_widths(1105, 280, 503)));
  ASSERT_EQ(run(files, {"--date-against", "twice.rwl", "-q", "trees.rwl"}).status, 0);
  EXPECT_EQ(report_cells(files.contents("trees.rwl_dating.txt"), "TREE3"), tree3);
}

TEST(DatingRun, AChronologyIsDatedAsASeriesIs) {
  MemoryFileSystem files = region_files();
  // REPEAT runs to 1699 and the trees end at 1664, so the table gives the last year of the series,
  // not the last one it shares with the master.
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "repeat.crn"}).status, 0);
  EXPECT_EQ(lines_of(files.contents("repeat.crn_dates.txt")).back(), "REPEAT    1699");
}

TEST(DatingRun, DatedSeriesThatATableCannotNameApartAreLeftOutOfIt) {
  MemoryFileSystem files = region_files();
  files.add_file("names.rwl", measurement_text("TWIN", 1237, tree_widths(1200, 100, 907)) +
                                  measurement_text("TWIN", 1400, tree_widths(1400, 100, 908)) +
                                  measurement_text("", 1300, tree_widths(1300, 100, 909)) +
                                  measurement_text("#HASH", 1500, tree_widths(1500, 100, 910)) +
                                  // A table compares identifiers without white space at either end.
                                  measurement_text("KEPT", 1550, tree_widths(1550, 100, 911)) +
                                  measurement_text("\vKEPT", 1100, tree_widths(1100, 100, 912)));
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "names.rwl"}).status, 0);
  const std::vector<std::string> table = lines_of(files.contents("names.rwl_dates.txt"));
  EXPECT_EQ(std::vector<std::string>(table.begin() + 2, table.end()),
            (std::vector<std::string>{
                "# TWIN dated, last year 1299, but not in this table: 2 series of the file have this identifier",
                "# TWIN dated, last year 1499, but not in this table: 2 series of the file have this identifier",
                "#  dated, last year 1399, but not in this table: a blank identifier cannot be named in a years table",
                "# #HASH dated, last year 1599, but not in this table: a years table cannot name this identifier",
                "# KEPT dated, last year 1649, but not in this table: 2 series of the file have this identifier",
                "# \vKEPT dated, last year 1199, but not in this table: 2 series of the file have this identifier"}));
  const std::string report = files.contents("names.rwl_dating.txt");
  EXPECT_NE(report.find("dated (not in the years table: 2 series of the file have this identifier)"),
            std::string::npos);
}

// ONE fails by its length. ZEROS has 100 values, enough for the overlap, but values without
// variance have no correlation, hence a reason of its own. KEPT comes last to show that dating
// goes on after both, and series that cannot be dated leave the status at 0.
TEST(DatingRun, SeriesWithoutAnythingToDateByAreNamedWithTheReason) {
  MemoryFileSystem files = region_files();
  files.add_file("scant.rwl", measurement_text("ONE", 1200, std::vector<double>{1.5}) +
                                  measurement_text("ZEROS", 1200, std::vector<double>(100, 0.0)) +
                                  measurement_text("KEPT", 1200, tree_widths(1200, 100, 902)));
  const RunResult result = run(files, {"--date-against", "trees.rwl", "scant.rwl"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.messages, "");
  const std::vector<std::string> table = lines_of(files.contents("scant.rwl_dates.txt"));
  EXPECT_EQ(std::vector<std::string>(table.begin() + 2, table.end()),
            (std::vector<std::string>{"# ONE too short: 1 value, fewer than the overlap of 50",
                                      "# ZEROS no match: its values do not vary", "KEPT      1299"}));
}

// The master is used without the series of the same identifier. Here that takes away its one
// member, which is told as a reason and not as a failed run.
TEST(DatingRun, ASeriesThatIsTheWholeMasterHasNoMasterLeft) {
  MemoryFileSystem files;
  files.add_file("one.rwl", measurement_text("ONE", 1200, tree_widths(1200, 100, 902)));
  ASSERT_EQ(run(files, {"--date-against", "one.rwl", "one.rwl"}).status, 0);
  EXPECT_EQ(lines_of(files.contents("one.rwl_dates.txt")).back(),
            "# ONE too short: no master left once its namesake is left out");
}

// The report that tells the progress of dating, keeping it.
class Progress : public ConsoleReport {
 public:
  using ConsoleReport::ConsoleReport;
  bool tells_series_progress() const override { return true; }
  // Keeps the calls as text such as "site.rwl 2/6", so one comparison covers file, order, count
  // and total.
  void series_progress(const PlannedFile& file, int64_t done, int64_t total) override {
    told.push_back(file.input + " " + std::to_string(done) + "/" + std::to_string(total));
  }
  std::vector<std::string> told;
};

// Counting starts at 1 and begins anew in each file, with the total known from the first call: six
// for the site file, one for b.rwl. The empty file adds no call but still turns the status to 1.
TEST(DatingRun, ItsProgressIsToldSeriesBySeriesAsAPartOfAll) {
  MemoryFileSystem files = region_files();
  files.add_file("b.rwl", measurement_text("KEPT", 1200, tree_widths(1200, 100, 902)));
  files.add_file("empty.rwl", "");
  const std::vector<std::string_view> arguments{"--date-against", "trees.rwl", "site.rwl", "empty.rwl", "b.rwl"};
  testing_support::StringStreams streams;
  Progress report(streams.streams());
  EXPECT_EQ(run_command_line(arguments, files, streams.streams(), report), 1);
  EXPECT_EQ(report.told, (std::vector<std::string>{"site.rwl 1/6", "site.rwl 2/6", "site.rwl 3/6", "site.rwl 4/6",
                                                   "site.rwl 5/6", "site.rwl 6/6", "b.rwl 1/1"}));
  // The series are counted with nothing said twice.
  EXPECT_EQ(streams.err.text(), "ringmend: empty.rwl: no series read; empty.rwl not written\n");
}

// One command line that must fail and its full messages. Element 1 of `arguments` is the master's
// name in each case, which the test uses to set up one of them.
struct BadInput {
  const char* name;
  std::vector<std::string> arguments;
  std::string messages;
};

TEST(DatingRun, BadInputIsNamedAndNothingIsWritten) {
  const std::string no_chronology = "no series read as a chronology (--master-kind rrw reads measurements)\n";
  const BadInput cases[] = {
      {"a missing master", {"--date-against", "none.rwl", "site.rwl"}, "ringmend: none.rwl: no such file\n"},
      {"an empty master",
       {"--date-against", "empty.rwl", "site.rwl"},
       "ringmend: empty.rwl: no series read as measurements (--master-kind crn reads a chronology)\n"},
      {"measurements read as a chronology",
       {"--date-against", "trees.rwl", "--master-kind", "crn", "site.rwl"},
       "ringmend: trees.rwl: it reads as measurements, not as a chronology: try --master-kind rrw\n"},
      {"measurements read as a chronology of over 5000 values",
       {"--date-against", "long.rwl", "--master-kind", "crn", "site.rwl"},
       "ringmend: long.rwl: it reads as measurements, not as a chronology: try --master-kind rrw\n"},
      {"a chronology without its closing line",
       {"--date-against", "open.crn", "site.rwl"},
       "ringmend: open.crn: >> sbr trrw:  no end marker, series OPEN dropped\n"
       "ringmend: open.crn: the chronology OPEN has no closing line (9990 after its last value): the file ends "
       "inside it, and it was dropped\n"},
      {"an empty chronology", {"--date-against", "empty.crn", "site.rwl"}, "ringmend: empty.crn: " + no_chronology},
      {"a chronology read as measurements",
       {"--date-against", "repeat.crn", "--master-kind", "rrw", "site.rwl"},
       "ringmend: repeat.crn: >> sbr trrw:  line year 1017 out of sequence in series REPEAT10\n"
       "ringmend: repeat.crn: >> sbr trrw:  values after the end marker of series REPEAT10 dropped\n"
       "ringmend: repeat.crn: read as ring widths its values are mostly over 50 mm: is it a chronology? "
       "(--master-kind crn reads one)\n"},
      {"a master shorter than the overlap",
       {"--date-against", "short.rwl", "site.rwl"},
       "ringmend: short.rwl: the master has 45 years with values, fewer than the overlap of 50 years that a series "
       "needs\n"},
      {"a master of zeros",
       {"--date-against", "zeros.rwl", "site.rwl"},
       "ringmend: zeros.rwl: the master does not vary from year to year: nothing can be dated against it\n"},
      {"a master that is the output of a file",
       {"--date-against", "site.rwl_dates.txt", "site.rwl"},
       "ringmend: site.rwl: its output site.rwl_dates.txt is also an input of this run; site.rwl not written\n"},
      {"a file without series",
       {"--date-against", "trees.rwl", "empty.rwl"},
       "ringmend: empty.rwl: no series read; empty.rwl not written\n"},
      {"a file whose reading stops",
       {"--date-against", "trees.rwl", "stops.rwl"},
       "ringmend: stops.rwl: sbr trrw:  over 25 text lines\nringmend: stops.rwl: the reading stopped; stops.rwl not "
       "written\n"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files = region_files();
    files.add_file("empty.rwl", "");
    files.add_file("empty.crn", "");
    std::string long_series;
    for (int k = 0; k < 12; ++k)
      long_series += measurement_text("M00" + std::to_string(k), 1100, tree_widths(1100, 491, 600 + k));
    files.add_file("long.rwl", long_series);
    const std::string closed = testing_support::chronology_text("OPEN", 1200, tree_widths(1200, 300, 7));
    files.add_file("open.crn", closed.substr(0, closed.rfind("OPEN")));  // the line of 9990 only
    files.add_file("short.rwl", measurement_text("SHORT", 1200, tree_widths(1200, 45, 1)));
    files.add_file("zeros.rwl", measurement_text("ZEROS", 1200, std::vector<double>(300, 0.0)));
    std::string stops = site_file();
    for (int k = 0; k < 26; ++k) stops += "a text line that is no data\r\n";
    files.add_file("stops.rwl", stops + site_file());
    if (c.arguments[1] == "site.rwl_dates.txt")
      files.add_file("site.rwl_dates.txt", dating_testing::region_trees_file());
    const RunResult result = run(files, c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.shown, "");
    EXPECT_EQ(result.messages, c.messages);
    for (const char* output : {"site.rwl_dating.txt", "empty.rwl_dates.txt", "empty.rwl_dating.txt",
                               "stops.rwl_dates.txt", "stops.rwl_dating.txt"}) {
      EXPECT_FALSE(files.has(output)) << output;
    }
    EXPECT_EQ(files.contents("trees.rwl"), dating_testing::region_trees_file());
  }
}

// `arrange` sets up one failure in the file system before the run, and `messages` is all that may
// reach standard error for it.
struct Fault {
  const char* name;
  std::function<void(MemoryFileSystem&)> arrange;
  std::string messages;
};

// Whatever step fails, a file's dates and report are written whole or not at
// all: neither is left, nor a new file half written, and the next file goes on.
TEST(DatingRun, AnOutputTheSystemFailsEndsOnlyItsFile) {
  const std::string report = "ringmend: site.rwl: ? System Error:\n";
  const std::string not_written =
      "ringmend: site.rwl: site.rwl_dates.txt not written\nringmend: site.rwl: site.rwl_dating.txt not written\n";
  using Step = testing_support::ReplacementStep;
  const Fault faults[] = {
      {"the report cannot be created",
       [](MemoryFileSystem& f) { f.fail_replacement("site.rwl_dating.txt", Step::create, "Permission denied"); },
       report + "ringmend: site.rwl: ? Permission denied\nringmend: site.rwl: ? OPEN(UNIT=16,...\n" +
           "ringmend: site.rwl: site.rwl_dates.txt not written\n"
           "ringmend: site.rwl: site.rwl_dating.txt not written: Permission denied\n"
           "ringmend: site.rwl: site.rwl not written\n"},
      {"the close of the years table fails",
       [](MemoryFileSystem& f) { f.fail_replacement("site.rwl_dates.txt", Step::close, "Input/output error"); },
       report + "ringmend: site.rwl: ? Input/output error\nringmend: site.rwl: ? CLOSE(UNIT=15,...\n" +
           "ringmend: site.rwl: site.rwl_dates.txt not written\nringmend: site.rwl: site.rwl not written\n"},
      {"the report cannot take its name",
       [](MemoryFileSystem& f) { f.fail_replacement("site.rwl_dating.txt", Step::rename, "Permission denied"); },
       "ringmend: site.rwl: site.rwl_dating.txt not written: Permission denied\n"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    MemoryFileSystem files = region_files();
    files.add_file("b.rwl", measurement_text("KEPT", 1200, tree_widths(1200, 100, 902)));
    fault.arrange(files);
    const RunResult result = run(files, {"--date-against", "trees.rwl", "site.rwl", "b.rwl"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.messages, fault.messages);
    // There is no line for site.rwl, whose failure went to standard error; b.rwl comes second on
    // the command line and shows that the run went on.
    EXPECT_EQ(result.shown, "b.rwl: 1 series, 1 dated; dates to b.rwl_dates.txt, report to b.rwl_dating.txt\n");
    EXPECT_FALSE(files.has("site.rwl_dating.txt"));
    EXPECT_TRUE(files.temporary_files().empty());
    EXPECT_EQ(lines_of(files.contents("b.rwl_dates.txt")).back(), "KEPT      1299");
  }
}

TEST(DatingRun, ThePlotShowsTheYearsInTheFileAndBesideThemThePlaceProposed) {
  MemoryFileSystem files = region_files();
  const RunResult result = run(files, {"--date-against", "trees.rwl", "--plot", "site.rwl"});
  EXPECT_EQ(result.shown,
            "site.rwl: 6 series, 4 dated; dates to site.rwl_dates.txt, report to site.rwl_dating.txt, "
            "plot to site.rwl_spans.svg\n");
  const std::string svg = files.contents("site.rwl_spans.svg");
  EXPECT_EQ(svg_attributes(svg, "bar", "data-first"),
            (std::vector<std::string>{"1137", "1650", "1200", "1800", "1300", "1200"}));
  // KEPT is dated where it stands: nothing beside it.
  EXPECT_EQ(svg_attributes(svg, "proposed", "data-id"), (std::vector<std::string>{"MOVED1", "MOVED2", "TWICE"}));
  EXPECT_EQ(svg_attributes(svg, "proposed", "data-first"), (std::vector<std::string>{"1100", "1400", "1320"}));
  // Each moved whole by an arrow from its bar to its place, labelled with the shift.
  std::vector<std::string> shifts;
  const std::regex arrow("<path class=\"shift\" data-id=\"([A-Z0-9]+)\" data-shift=\"([-+0-9]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), arrow); it != std::sregex_iterator(); ++it)
    shifts.push_back((*it)[1].str() + " " + (*it)[2].str());
  EXPECT_EQ(shifts, (std::vector<std::string>{"MOVED1 -37", "MOVED2 -250", "TWICE -480"}));
  EXPECT_EQ(svg_attributes(svg, "master", "data-first"), std::vector<std::string>{"1003"});
  EXPECT_EQ(svg_attributes(svg, "master", "data-last"), std::vector<std::string>{"1664"});
}

}  // namespace
}  // namespace driver

namespace driver {
namespace {

// A series' text with its third line lost, as a careless edit loses one.
std::string with_line_lost(const std::string& text) {
  const size_t second = text.find("\r\n") + 2;
  const size_t third = text.find("\r\n", second) + 2;
  // Joins the first line to the text from the start of the third, so the one between them goes.
  // The lines after it keep their own years, which therefore jump: in LOST 1300 is followed by
  // 1320. The text needs two line ends or more.
  return text.substr(0, second) + text.substr(third);
}

// A series' text with a tab for two characters of its second line from
// `column` on (the blanks before a value of a measurement line), as a file
// exported with tabs has it: what follows moves on to the next stop of 8.
std::string with_a_tab(const std::string& text, size_t column) {
  const size_t second = text.find("\r\n") + 2;
  return text.substr(0, second + column) + "\t" + text.substr(second + column + 2);
}

TEST(DatingRun, ASeriesThatMayBeMisreadIsNeitherDatedNorInTheMaster) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> misread;
    std::string said;     // of the series of the file
    std::string verdict;  // its line in the years table
    std::string master;   // what the report says of the master's series left out
    std::string totals;   // how the report counts the file's series
    std::string segments;
    std::string no_chronology;  // why a chronology master so misread is no master
  } cases[] = {
      {"a line year out of sequence", with_line_lost, "out of sequence in series LOST",
       "# LOST not dated: a line year out of sequence, its later rings may stand at wrong years",
       "(1 more whose line years are out of sequence left out)", "1 out of sequence",
       ": not checked, its line years are out of sequence",
       "lost.crn: the line years of the chronology REPEAT are out of sequence"},
      {"tabs between values", [](const std::string& text) { return with_a_tab(text, 36); },
       "tabs between the values of series LOST",
       "# LOST not dated: tabs between its values, its rings may be misread or stand at wrong years",
       "(1 more with tabs between their values left out)", "1 with tabs",
       ": not checked, tabs stand between its values",
       "lost.crn: tabs stand between the values of the chronology REPEAT: its values may be misread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files = region_files();
    files.add_file("master.rwl", dating_testing::region_trees_file() +
                                     c.misread(measurement_text("BROKEN", 1105, tree_widths(1105, 280, 503))));
    files.add_file("lost.rwl", measurement_text("KEPT", 1200, tree_widths(1200, 100, 902)) +
                                   c.misread(measurement_text("LOST", 1300, tree_widths(1300, 100, 903))));
    const RunResult result = run(files, {"--date-against", "master.rwl", "-q", "lost.rwl"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.messages.find(c.said), std::string::npos) << result.messages;
    const std::vector<std::string> table = lines_of(files.contents("lost.rwl_dates.txt"));
    EXPECT_EQ(std::vector<std::string>(table.begin() + 2, table.end()),
              (std::vector<std::string>{"KEPT      1299", c.verdict}));
    const std::string report = files.contents("lost.rwl_dating.txt");
    EXPECT_NE(report.find("the biweight mean of 12 measurement series " + c.master), std::string::npos) << report;
    EXPECT_NE(report.find("2 series: 1 dated, 0 ambiguous, 0 no match, 0 too short, " + c.totals), std::string::npos);
    EXPECT_NE(report.find(c.segments), std::string::npos);
    // A chronology master so misread is no master.
    files.add_file("lost.crn", c.misread(repeating_chronology()));
    const RunResult chronology = run(files, {"--date-against", "lost.crn", "-q", "lost.rwl"});
    EXPECT_EQ(chronology.status, 1);
    EXPECT_NE(chronology.messages.find(c.no_chronology), std::string::npos) << chronology.messages;
  }
}

struct ReportWords {
  const char* name;
  std::vector<std::string> arguments;
  std::string output;
  std::string words;
};

TEST(DatingRun, TheReportSaysWhatTheNumbersCannot) {
  std::vector<double> cut = tree_widths(1200, 60, 911);
  for (size_t i : {0, 1, 2, 3, 4, 5, 54, 55, 56, 57, 58, 59}) cut[i] = -0.999;
  const ReportWords cases[] = {
      {"absent rings at the ends are not counted",
       {"--date-against", "trees.rwl", "cut.rwl"},
       "cut.rwl_dates.txt",
       "# CUT too short: 48 values, fewer than the overlap of 50"},
      {"a chronology against itself",
       {"--date-against", "repeat.crn", "repeat.crn"},
       "repeat.crn_dating.txt",
       "REPEAT     1000   1699   1.000       1000      1699      0   1.000       -       -      699"},
      {"its reason",
       {"--date-against", "repeat.crn", "repeat.crn"},
       "repeat.crn_dating.txt",
       "dated: identical to the master"},
      {"a file of one series against itself",
       {"--date-against", "kept.rwl", "kept.rwl"},
       "kept.rwl_dates.txt",
       "# KEPT too short: no master left once its namesake is left out"},
      {"the plot counts the series dated",
       {"--date-against", "trees.rwl", "--plot", "cut.rwl"},
       "cut.rwl_spans.svg",
       ": 0 series dated against trees.rwl"},
  };
  for (const ReportWords& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files = region_files();
    files.add_file("cut.rwl", measurement_text("CUT", 1200, cut));
    files.add_file("kept.rwl", measurement_text("KEPT", 1200, tree_widths(1200, 100, 902)));
    ASSERT_EQ(run(files, c.arguments).status, 0);
    const std::string text = files.contents(c.output);
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace driver

namespace driver {
namespace {

// The lines of a table that are not notes.
std::vector<std::string> table_entries(const std::string& text) {
  std::vector<std::string> entries;
  // Empty lines are ruled out first, since front() of an empty string is undefined.
  for (const std::string& line : lines_of(text))
    if (!line.empty() && line.front() != '#') entries.push_back(line);
  return entries;
}

// The outermost ring holds the date, so the years table says 1349 for either error, and one mend
// puts the inner rings right. The mend may be up to 2 years off 1250, but the range given as
// likely has to include 1250 itself.
TEST(DatingRun, AMissingOrFalseRingIsFoundWhereItIsAndTheOuterRingsStay) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "a ring missing" : "a false ring");
    const PlantedError p = planted(missing);
    MemoryFileSystem files = region_files();
    files.add_file("gap.rwl", measurement_text("GAP", p.measured_first, p.measured));
    ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "gap.rwl"}).status, 0);
    EXPECT_EQ(table_entries(files.contents("gap.rwl_dates.txt")), std::vector<std::string>{"GAP       1349"});
    const std::string mends = files.contents("gap.rwl_mends.txt");
    const std::vector<std::string> entries = table_entries(mends);
    ASSERT_EQ(entries.size(), 1u) << mends;
    std::smatch found;
    ASSERT_TRUE(std::regex_match(entries[0], found, std::regex(std::string("GAP ") + p.kind + " (\\d+)"))) << mends;
    EXPECT_LE(std::abs(std::stoi(found[1]) - 1250), 2) << mends;
    std::smatch range;
    ASSERT_TRUE(std::regex_search(mends, range, std::regex("the likely years (\\d+) to (\\d+)"))) << mends;
    EXPECT_LE(std::stoi(range[1]), 1250);
    EXPECT_GE(std::stoi(range[2]), 1250);
    const std::string report = files.contents("gap.rwl_dating.txt");
    EXPECT_NE(report.find(missing ? "ring missing at " : "false ring at "), std::string::npos) << report;
  }
  // The clean series of the site get none.
  MemoryFileSystem files = region_files();
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "site.rwl"}).status, 0);
  EXPECT_EQ(table_entries(files.contents("site.rwl_mends.txt")), std::vector<std::string>{});
}

// Series of noise, which date nowhere: trying every year as a missing or a
// false ring makes some of them meet the master somewhere by chance, and
// none of those may be proposed.
TEST(DatingRun, SeriesThatDateNowhereAreNotMendedIntoAPlace) {
  // A fixed seed repeats the same noise. The standard lays down the output of mt19937 but not how
  // the distribution uses it, so the widths can differ between libraries, and the expectation has
  // to hold for such noise in general.
  std::mt19937 random(77);
  std::uniform_int_distribution<int> width(20, 400);
  std::string text;
  for (int k = 0; k < 300; ++k) {
    std::vector<double> widths(200);
    for (double& w : widths) w = width(random) / 100.0;
    std::string id = std::to_string(k);
    id.insert(0, 1, 'N');
    // First years run from 1050 to 1299, so the 200 rings end by 1498 at the latest, inside the
    // years of the master.
    text += measurement_text(id, 1050 + k % 250, widths);
  }
  MemoryFileSystem files = region_files();
  files.add_file("noise.rwl", text);
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "noise.rwl"}).status, 0);
  EXPECT_EQ(table_entries(files.contents("noise.rwl_mends.txt")), std::vector<std::string>{});
}

// Two errors in one tree of 1100-1399: its ring of 1200 lost, its ring of
// 1320 measured as two; its outer ring still at 1399. In the file the rings
// before the false one stand a year early, so the ring lost in 1200 is
// mended by an insert at 1199.
TEST(DatingRun, TwoErrorsOfOneSeriesAreFoundEachByItsYearInTheFile) {
  std::vector<double> widths = in_thousandths(tree_widths(1100, 300, 940));
  widths.erase(widths.begin() + 100);
  const double part = std::floor(widths[219] * 400.0) / 1000.0;
  widths[219] -= part;
  widths.insert(widths.begin() + 219, part);
  MemoryFileSystem files = region_files();
  files.add_file("two.rwl", measurement_text("TWO", 1100, widths));
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "two.rwl"}).status, 0);
  const std::string mends = files.contents("two.rwl_mends.txt");
  std::map<std::string, int32_t> found;
  for (const std::string& entry : table_entries(mends)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(entry, m, std::regex("TWO (insert|merge) (\\d+)"))) << entry;
    found[m[1]] = std::stoi(m[2]);
  }
  ASSERT_EQ(found.size(), 2u) << mends;
  EXPECT_LE(std::abs(found["insert"] - 1199), 2) << mends;
  EXPECT_LE(std::abs(found["merge"] - 1320), 2) << mends;
  EXPECT_EQ(table_entries(files.contents("two.rwl_dates.txt")), std::vector<std::string>{"TWO       1399"});
}

// A ring of 1299 measured as two in a core of TREE5 of the master, 5.00 and
// 4.99 mm, after a ring of 4.99 mm: either merge that mends it adds up to
// 9.99 mm. In thousandths it is proposed, but in hundredths the sum would be
// the end marker, which --mend refuses; dating proposes neither then (the
// best merge the file can hold, if any, stands elsewhere), and its tables
// apply as they stand.
TEST(DatingRun, NoMendIsProposedThatTheTableOfMendsWouldRefuse) {
  const std::vector<double> tree = tree_widths(1175, 280, 505);
  std::vector<double> widths(tree.begin() + 25, tree.begin() + 225);  // 1200-1399
  const double scale = 9.99 / widths[99];
  for (double& w : widths) w = std::round(w * scale * 100.0) / 100.0;
  widths[98] = 4.99;
  widths[99] = 4.99;
  widths.insert(widths.begin() + 99, 5.00);
  for (const bool hundredths : {false, true}) {
    SCOPED_TRACE(hundredths ? "in hundredths" : "in thousandths");
    MemoryFileSystem files = region_files();
    files.add_file("gap.rwl", measurement_text("GAP", 1199, widths, hundredths));
    ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "gap.rwl"}).status, 0);
    const std::string mends = files.contents("gap.rwl_mends.txt");
    const std::vector<std::string> entries = table_entries(mends);
    ASSERT_LE(entries.size(), 1u) << mends;
    const bool at_the_split = entries.size() == 1 && (entries[0] == "GAP merge 1298" || entries[0] == "GAP merge 1299");
    EXPECT_EQ(at_the_split, !hundredths) << mends;
    const RunResult applied =
        run(files, {"--mend", "gap.rwl_mends.txt", "--years", "gap.rwl_dates.txt", "-q", "gap.rwl"});
    EXPECT_EQ(applied.status, 0);
    EXPECT_EQ(applied.messages, "");
  }
}

// A series' mends go with its line in the years table: a tree with a ring
// lost that shares its identifier with another series has neither, and the
// tables apply as they stand.
TEST(DatingRun, TheMendsOfASeriesThatATableCannotNameApartAreLeftOutToo) {
  const PlantedError p = planted(true);
  MemoryFileSystem files = region_files();
  files.add_file("twins.rwl", measurement_text("GAP", p.measured_first, p.measured) +
                                  measurement_text("GAP", 1450, tree_widths(1450, 100, 913)));
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "twins.rwl"}).status, 0);
  const std::string mends = files.contents("twins.rwl_mends.txt");
  EXPECT_EQ(table_entries(mends), std::vector<std::string>{}) << mends;
  EXPECT_TRUE(std::regex_search(
      mends, std::regex("\n# GAP insert \\d+, but not in this table: 2 series of the file have this identifier\r\n")))
      << mends;
  const RunResult applied =
      run(files, {"--mend", "twins.rwl_mends.txt", "--years", "twins.rwl_dates.txt", "-q", "twins.rwl"});
  EXPECT_EQ(applied.status, 0);
  EXPECT_EQ(applied.messages, "");
}

// --mend takes no chronology, so dating proposes no mend of one: a year lost
// from a chronology's index leaves it unmended, and its years table applies.
TEST(DatingRun, AChronologyGetsNoMends) {
  const std::vector<double>& climate = dating_testing::climate();
  std::vector<double> index;
  for (size_t i = 299; i < 500; ++i) index.push_back(std::exp(0.3 * climate[i]));
  index.erase(index.begin() + 101);
  MemoryFileSystem files = region_files();
  files.add_file("lost.crn", testing_support::chronology_text("LOST", 1300, index));
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "lost.crn"}).status, 0);
  EXPECT_EQ(table_entries(files.contents("lost.crn_mends.txt")), std::vector<std::string>{});
  EXPECT_EQ(run(files, {"--years", "lost.crn_dates.txt", "-q", "lost.crn"}).status, 0);
}

}  // namespace
}  // namespace driver

namespace driver {
namespace {

std::string three(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// The report's part from the line beginning with `from` to the next empty line.
std::string part_of(const std::string& report, const std::string& from) {
  const size_t begin = report.find(from);
  if (begin == std::string::npos) return {};
  // The 2 keeps the line end of the last line and drops the empty line after it.
  return report.substr(begin, report.find("\r\n\r\n", begin) + 2 - begin);
}

TEST(DatingRun, AFileCheckedAgainstItselfIsReportedAsAWholeCollection) {
  MemoryFileSystem files = region_files();
  const RunResult result = [&] {
    const testing_support::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1700000000");  // 2023-11-14 22:13:20 UTC
    return run(files, {"--date-against", "trees.rwl", "-q", "trees.rwl"});
  }();
  ASSERT_EQ(result.status, 0);
  const std::string report = files.contents("trees.rwl_dating.txt");
  std::string version = run(files, {"--version"}).shown;  // "ringmend VERSION"
  version.pop_back();
  EXPECT_TRUE(report.starts_with("Dating of trees.rwl against the master trees.rwl\r\n" + version +
                                 ", run on 2023-11-14\r\n\r\n"))
      << report;
  // Each series' statistics of its widths, and the mean r of each with the master of the others.
  std::string statistics;
  std::vector<dating::PreparedSeries> prepared;
  for (int32_t k = 0; k < 12; ++k) {
    const int32_t first = dating_testing::kClimateStart + 35 * k;
    const std::vector<double> widths = as_read(tree_widths(first, 280, 500 + static_cast<uint32_t>(k)));
    const dating::SeriesStatistics s = dating::series_statistics(widths);
    char line[128];
    std::snprintf(line, sizeof line, "%-8s  %8d  %10s  %6s  %10s  %10d\r\n", ("TREE" + std::to_string(k)).c_str(),
                  s.ar_order, three(s.mean_sensitivity).c_str(), three(s.first_order_autocorrelation).c_str(),
                  three(s.mean_width).c_str(), s.zero_rings);
    statistics += line;
    prepared.push_back(dating::prepare_series(first, widths));
  }
  EXPECT_EQ(part_of(report, "Series: the order"),
            "Series: the order of the AR model of its prewhitening, mean sensitivity, first-order autocorrelation "
            "(AC1)\r\nof its widths, mean width, and rings of width 0 (absent rings)\r\n"
            "ID        AR order  Mean sens.     AC1  Mean width  Rings of 0\r\n" +
                statistics);
  const dating::Intercorrelation inter = dating::series_intercorrelation(prepared);
  ASSERT_TRUE(inter.mean);
  EXPECT_NE(report.find("\r\nSeries intercorrelation: " + three(*inter.mean) +
                        ", the mean r of 12 series, each with the master of the others\r\n"),
            std::string::npos);
  // Every flagged segment listed is one of the segment check, and counted.
  const std::string flagged = part_of(report, "Flagged segments: ");
  std::smatch count;
  ASSERT_TRUE(std::regex_search(flagged, count, std::regex("^Flagged segments: (\\d+) of (\\d+) ")));
  EXPECT_EQ(lines_of(flagged).size(), std::stoul(count[1]) + (count[1] == "0" ? 1 : 2));
  // The master begins with TREE0 alone, until TREE1's residuals begin; TREE1 has its widths from 1035.
  ASSERT_GT(prepared[1].order, 0);
  EXPECT_NE(report.find("\r\n  1003 to 1034: 1 with a width, 1 in the master\r\n  1035 to " +
                        std::to_string(1035 + prepared[1].order - 1) + ": 2 with a width, 1 in the master\r\n"),
            std::string::npos);
  EXPECT_EQ(report.find("its namesake"), std::string::npos);
  // A file dated against another master gets none of it.
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "site.rwl"}).status, 0);
  EXPECT_EQ(files.contents("site.rwl_dating.txt").find("Series intercorrelation"), std::string::npos);
}

}  // namespace
}  // namespace driver

namespace driver {
namespace {

TEST(DatingRun, ThePlotMarksTheFlaggedSegmentsAndTheMendsProposed) {
  const PlantedError p = planted(true);
  MemoryFileSystem files = region_files();
  files.add_file("gap.rwl", measurement_text("GAP", p.measured_first, p.measured));
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "--plot", "gap.rwl"}).status, 0);
  const std::string svg = files.contents("gap.rwl_spans.svg");
  // Before the ring lost, the segments at the years in the file fit a year earlier, each with its r there.
  EXPECT_EQ(svg_attributes(svg, "flagged", "data-first"), (std::vector<std::string>{"1175", "1200"}));
  EXPECT_EQ(svg_attributes(svg, "flagged", "data-lag"), (std::vector<std::string>{"-1", "-1"}));
  for (const std::string& r : svg_attributes(svg, "flagged", "data-r")) EXPECT_GT(std::stod(r), 0.5);
  std::smatch mend;
  ASSERT_TRUE(std::regex_search(
      svg, mend, std::regex("class=\"mend\"[^>]*data-kind=\"insert\" data-year=\"(\\d+)\" data-looks=\"([0-9 ]+)\"")))
      << svg;
  EXPECT_LE(std::abs(std::stoi(mend[1]) - 1250), 2);
  // Its list of years, as the report gives them.
  std::string looks = mend[2];
  std::replace(looks.begin(), looks.end(), ' ', ',');
  EXPECT_NE(
      std::regex_replace(files.contents("gap.rwl_dating.txt"), std::regex(", "), ",").find("(look at " + looks + ";"),
      std::string::npos)
      << looks;
  // Mended where it stands, it has no place elsewhere.
  EXPECT_EQ(svg_attributes(svg, "proposed", "data-id"), std::vector<std::string>{});
  EXPECT_NE(svg.find(": 1 series dated against trees.rwl"), std::string::npos);
}

}  // namespace
}  // namespace driver

namespace driver {
namespace {

// No tree grew after the present year: against a chronology that runs on to
// 2099, a series is placed only where it ends by then.
TEST(DatingRun, NoPositionIsTriedPastThePresentYear) {
  std::vector<double> index;
  for (double c : dating_testing::climate()) index.push_back(std::exp(0.3 * c));
  MemoryFileSystem files;
  files.add_file("future.crn", testing_support::chronology_text("FUTURE", 1400, index));  // 1400-2099
  // The climate of the region's years 1500-1599 and 1550-1649 stands at 1900-1999 and 1950-2049.
  files.add_file("f.rwl", measurement_text("PAST", 1800, tree_widths(1500, 100, 950)) +
                              measurement_text("LATER", 1800, tree_widths(1550, 100, 951)));
  // LATER fits at 1950-2049, past 2023, so the place where it belongs is not open to it, while
  // PAST ends in 1999 and is dated.
  const RunResult result = [&] {
    const testing_support::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1700000000");  // in 2023
    return run(files, {"--date-against", "future.crn", "-q", "f.rwl"});
  }();
  ASSERT_EQ(result.status, 0);
  const std::vector<std::string> table = lines_of(files.contents("f.rwl_dates.txt"));
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[2], "PAST      1999");
  EXPECT_TRUE(table[3].starts_with("# LATER no match")) << table[3];
  // In 2100 it grew there.
  {
    // The date alone changes; the same files now give LATER its place, which shows that the year
    // and not the fit held it back.
    const testing_support::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "4102444800");
    ASSERT_EQ(run(files, {"--date-against", "future.crn", "-q", "f.rwl"}).status, 0);
  }
  EXPECT_EQ(lines_of(files.contents("f.rwl_dates.txt")).back(), "LATER     2049");
}

}  // namespace
}  // namespace driver

// What dating says of a series whose mends it searched, from the command
// line on a file system in memory: an error near an end in a verdict of its
// own, the series kept at its own years when its last year is known, where
// to look as a short ranked list, and a flag far from a mend said beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "dating/region.h"
#include "dating/region_file.h"
#include "dating/synthetic.h"
#include "driver/region_run.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"

namespace driver {
namespace {

using namespace driver_testing;
using dating_testing::tree_widths;
using testing_support::measurement_text;
using testing_support::MemoryFileSystem;

// A tree of the region grown 1100-1399 in whole thousandths, as its file
// holds it, with its ring of `year` lost or measured as two (split in
// thousandths that add up to the ring's), dated by its outer ring.
struct Planted {
  int32_t first = 0;
  std::vector<double> widths;
};

Planted planted_tree(uint32_t seed, int32_t year, bool lost) {
  Planted p{1100, in_thousandths(tree_widths(1100, 300, seed))};
  const auto at = static_cast<size_t>(year - p.first);
  if (lost) {
    p.widths.erase(p.widths.begin() + static_cast<std::ptrdiff_t>(at));
    ++p.first;
  } else {
    const double part = std::floor(p.widths[at] * 400.0) / 1000.0;
    p.widths[at] -= part;
    p.widths.insert(p.widths.begin() + static_cast<std::ptrdiff_t>(at), part);
    --p.first;
  }
  return p;
}

// The region's trees and the planted one, in one file (own.rwl) and apart
// (trees.rwl, the master, and tree.rwl, the tree alone).
MemoryFileSystem files_with(const Planted& p) {
  MemoryFileSystem files;
  const std::string tree = measurement_text("PLANTED", p.first, p.widths);
  files.add_file("own.rwl", dating_testing::region_trees_file() + tree);
  files.add_file("trees.rwl", dating_testing::region_trees_file());
  files.add_file("tree.rwl", tree);
  return files;
}

// The verdict of the planted series, from the run's rows.
std::string verdict_of(const std::vector<std::pair<std::string, DatedFile>>& dated) {
  for (const PlacementRow& row : dated.at(0).second.placement_rows) {
    if (row.cells[0].starts_with("PLANTED")) return row.cells.back();
  }
  return "";
}

// The line of PLANTED in a table, comment or entry.
std::string table_line(const std::string& table, const std::string& starts) {
  for (const std::string& line : lines_of(table)) {
    if (line.starts_with(starts)) return line;
  }
  return "";
}

// An error 25 rings from the bark or the pith, the file dated against itself:
// said, with the years to look between, never mended 50 rings in; the dates
// table keeps the series at its own years (a line of its own, no new year).
TEST(DatingVerdicts, AnErrorNearAnEndIsSaidInAVerdictOfItsOwnAndTheSeriesKeepsItsYears) {
  struct Case {
    std::string name;
    Planted tree;
    int32_t year;
    std::string end;  // "outer" or "inner"
  };
  const Case cases[] = {
      {"a false ring 25 rings from the bark", planted_tree(62, 1374, false), 1374, "outer"},
      {"a ring lost 25 rings from the pith", planted_tree(61, 1125, true), 1125, "inner"},
      {"a false ring 25 rings from the pith", planted_tree(61, 1125, false), 1125, "inner"},
  };
  const std::regex said(
      "the (outer|inner) \\d+ rings sit a year (late|early): look between (\\d+|the start) and "
      "(\\d+|the end)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files = files_with(c.tree);
    std::vector<std::pair<std::string, DatedFile>> dated;
    ASSERT_EQ(run(files, {"--date-against", "own.rwl", "-q", "own.rwl"}, &dated).status, 0);
    const std::string verdict = verdict_of(dated);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(verdict, m, said)) << verdict;
    EXPECT_EQ(m[1], c.end);
    const int32_t from = m[3] == "the start" ? c.tree.first : std::stoi(m[3]);
    const int32_t to = m[4] == "the end" ? 1399 : std::stoi(m[4]);
    EXPECT_TRUE(from <= c.year && c.year <= to) << verdict;
    EXPECT_EQ(table_line(files.contents("own.rwl_dates.txt"), "# PLANTED"), "# PLANTED " + verdict);
    EXPECT_EQ(table_line(files.contents("own.rwl_dates.txt"), "PLANTED"), "") << "no new last year";
    const std::string mends = files.contents("own.rwl_mends.txt");
    EXPECT_EQ(table_line(mends, "PLANTED"), "") << "no mend";
    EXPECT_TRUE(table_line(mends, "# PLANTED").starts_with("# PLANTED: no mend, " + verdict + "; look at ")) << mends;
    const std::string report = files.contents("own.rwl_dating.txt");
    EXPECT_NE(report.find("\r\nA mend with fewer than 50 rings between it and an end of the series is proposed only "
                          "where 25-year\r\nsegments there confirm it; otherwise the error is said"),
              std::string::npos);
    EXPECT_NE(report.find(" kept at own years\r\n"), std::string::npos);
  }
}

// Dated against itself a file's series have their last years known: one
// whose segments disagree keeps its years; --floating lets it move whole,
// and --outer-year-known keeps it against any master.
TEST(DatingVerdicts, TheLastYearIsKnownAgainstItselfUnlessFloatingAndWhereSaidSo) {
  const Planted near_bark = planted_tree(62, 1374, false);  // an error said near the bark
  const Planted inside = planted_tree(62, 1280, true);      // refused by its gain: parts that disagree
  struct Case {
    std::string name;
    const Planted& tree;
    std::vector<std::string> arguments;
    std::string entry;    // its line in the dates table, empty for none
    std::string verdict;  // how the verdict begins
    std::string heading;  // the line of the heading that says which
  };
  const std::string kept = "segments disagree: best at shift -1, but with its last year known it keeps its own years";
  const std::string known = "The last year of every series is known (--outer-year-known)";
  const std::string floating = "The series float (--floating)";
  const Case cases[] = {
      {"near the bark, against itself", near_bark, {"--date-against", "own.rwl", "own.rwl"}, "", "the outer 25", known},
      {"near the bark, floating",
       near_bark,
       {"--floating", "--date-against", "own.rwl", "own.rwl"},
       "PLANTED   1400",
       "dated; segments disagree: moved whole by +1, its last year not known, or the outer 25",
       floating},
      {"near the bark, against another master",
       near_bark,
       {"--date-against", "trees.rwl", "tree.rwl"},
       "PLANTED   1400",
       "dated; segments disagree: moved whole by +1",
       floating},
      {"near the bark, against another master, its last year known",
       near_bark,
       {"--outer-year-known", "--date-against", "trees.rwl", "tree.rwl"},
       "",
       "the outer 25",
       known},
      {"inside, refused", inside, {"--min-gain", "100", "--date-against", "own.rwl", "own.rwl"}, "", kept, known},
      {"inside, refused, floating",
       inside,
       {"--min-gain", "100", "--floating", "--date-against", "own.rwl", "own.rwl"},
       "PLANTED   1398",
       "dated; segments disagree: moved whole by -1, its last year not known",
       floating},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files = files_with(c.tree);
    std::vector<std::pair<std::string, DatedFile>> dated;
    ASSERT_EQ(run(files, c.arguments, &dated).status, 0);
    const std::string& file = c.arguments.back();
    EXPECT_TRUE(verdict_of(dated).starts_with(c.verdict)) << verdict_of(dated);
    EXPECT_EQ(table_line(files.contents(file + "_dates.txt"), "PLANTED"), c.entry);
    EXPECT_NE(files.contents(file + "_dating.txt").find("\r\n" + c.heading), std::string::npos);
  }
}

// Where to look is a list of at most five years, the mend's own first, each
// with its t and the master's index: in the verdict (the years), the report
// and the table of mends (each with its t and index), and the page's row.
TEST(DatingVerdicts, WhereToLookIsAListOfFiveInTheReportAndTheTableOfMends) {
  const PlantedError p = planted(true);  // its ring of 1250 lost
  MemoryFileSystem files = region_files();
  files.add_file("gap.rwl", measurement_text("GAP", p.measured_first, p.measured));
  std::vector<std::pair<std::string, DatedFile>> dated;
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "-q", "gap.rwl"}, &dated).status, 0);
  const PlacementRow& row = dated.at(0).second.placement_rows.at(0);
  std::smatch verdict;
  ASSERT_TRUE(std::regex_match(row.cells.back(), verdict,
                               std::regex("ring missing at (\\d+) \\(look at (\\d+), (\\d+), (\\d+), (\\d+), (\\d+); t "
                                          "[0-9.]+ to [0-9.]+\\)")))
      << row.cells.back();
  EXPECT_EQ(verdict[1], verdict[2]) << "the mend's own year first";
  std::vector<std::string> years;
  for (size_t k = 2; k <= 6; ++k) years.push_back(verdict[k]);
  EXPECT_NE(std::find(years.begin(), years.end(), "1250"), years.end()) << "the true year is in the list";
  const std::string one = "(\\d+) \\(t [0-9.]+, master -?[0-9.]+\\)";
  const std::regex list("insert (\\d+): " + one + ", " + one + ", " + one + ", " + one + ", " + one);
  ASSERT_EQ(row.looks.size(), 1u);
  std::smatch looks;
  ASSERT_TRUE(std::regex_match(row.looks[0], looks, list)) << row.looks[0];
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(looks[k + 2], years[k]);
  const std::string listed = row.looks[0].substr(row.looks[0].find(": ") + 2);
  EXPECT_NE(files.contents("gap.rwl_dating.txt").find("\r\nGAP  " + row.looks[0] + "\r\n"), std::string::npos);
  EXPECT_TRUE(table_line(files.contents("gap.rwl_mends.txt"), "# GAP: ").find("; look at " + listed + "; ") !=
              std::string::npos)
      << files.contents("gap.rwl_mends.txt");
}

// Grown 1100-1599, its rings of 1150-1199 of no signal (a segment flagged a
// year off by chance), its ring of 1450 lost: the mend stands, the flag
// said beside it.
TEST(DatingVerdicts, AFlagFarFromAMendIsSaidBesideIt) {
  std::vector<double> widths = tree_widths(1100, 500, 81);
  const std::vector<double> noise = dating_testing::normals(111, 50);
  for (size_t i = 0; i < 50; ++i) widths[50 + i] = 1.2 * std::exp(0.4 * noise[i]);
  widths = in_thousandths(widths);
  widths.erase(widths.begin() + 350);
  MemoryFileSystem files = region_files();
  files.add_file("far.rwl", measurement_text("FAR", 1101, widths));
  std::vector<std::pair<std::string, DatedFile>> dated;
  ASSERT_EQ(run(files, {"--outer-year-known", "--date-against", "trees.rwl", "-q", "far.rwl"}, &dated).status, 0);
  const std::string verdict = dated.at(0).second.placement_rows.at(0).cells.back();
  EXPECT_TRUE(std::regex_search(verdict, std::regex("^ring missing at 14\\d\\d \\(.*; flagged apart: 11\\d\\d to 1"
                                                    "[12]\\d\\d at lag [-+]1\\)$")))
      << verdict;
  EXPECT_TRUE(std::regex_search(files.contents("far.rwl_mends.txt"),
                                std::regex("# FAR: .*; 11\\d\\d to 1[12]\\d\\d flagged at lag [-+]1, too far to "
                                           "refuse it\r\nFAR insert 14\\d\\d\r\n")))
      << files.contents("far.rwl_mends.txt");
}

}  // namespace
}  // namespace driver

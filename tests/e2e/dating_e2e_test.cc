// Dating with the built program: the two steps of its use (date, then apply
// the years table with --years) on series of a region's trees moved by known
// offsets, what standard output shows, and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dating/region_file.h"
#include "e2e/program_run.h"
#include "support/decadal_text.h"
#include "support/text_helpers.h"

namespace e2e {
namespace {

using dating_testing::tree_widths;
using testing_support::measurement_text;

// Two series moved from their true years (1100-1219 and 1400-1499), one in
// place, and one too short to date.
const std::string kSite = measurement_text("MOVED1", 1137, tree_widths(1100, 120, 900)) +
                          measurement_text("MOVED2", 1650, tree_widths(1400, 100, 901)) +
                          measurement_text("KEPT", 1200, tree_widths(1200, 100, 902)) +
                          measurement_text("SHORT", 1200, tree_widths(1200, 40, 905));

TEST(Dating, DateThenApplyTheTableWithYears) {
  ScratchFolder folder;
  folder.write("trees.rwl", dating_testing::region_trees_file());
  folder.write("site.rwl", kSite);
  const RunResult dating = folder.run_with_arguments({"--date-against", "trees.rwl", "site.rwl"});
  EXPECT_EQ(dating.status, 0);
  EXPECT_EQ(dating.errors, "");
  EXPECT_EQ(dating.transcript,
            "site.rwl: 4 series, 3 dated; dates to site.rwl_dates.txt, report to site.rwl_dating.txt\n");
  const std::string table = folder.read("site.rwl_dates.txt");
  EXPECT_NE(table.find("\r\nMOVED1    1219\r\nMOVED2    1499\r\nKEPT      1299\r\n# SHORT too short: "),
            std::string::npos)
      << table;
  EXPECT_TRUE(folder.read("site.rwl_dating.txt").starts_with("Dating of site.rwl against the master trees.rwl\r\n"));

  const RunResult applied =
      folder.run_with_arguments({"--years", "site.rwl_dates.txt", "--report", "none", "site.rwl"});
  EXPECT_EQ(applied.status, 0);
  EXPECT_EQ(applied.errors, "");
  const std::string redated = folder.read("site.rwl_inc.txt");
  folder.write("true.txt", "MOVED1 1219\nMOVED2 1499\nKEPT 1299\n");
  ASSERT_EQ(folder.run_with_arguments({"--years", "true.txt", "--report", "none", "site.rwl"}).status, 0);
  EXPECT_EQ(redated, folder.read("site.rwl_inc.txt"));
  EXPECT_EQ(folder.read("site.rwl"), kSite);
}

TEST(Dating, WhatStandardOutputShows) {
  ScratchFolder folder;
  folder.write("trees.rwl", dating_testing::region_trees_file());
  folder.write("site.rwl", kSite);
  EXPECT_EQ(folder.run_with_arguments({"-q", "--date-against", "trees.rwl", "site.rwl"}).transcript, "");
  const std::string verbose = folder.run_with_arguments({"-v", "--date-against", "trees.rwl", "site.rwl"}).transcript;
  // The file's name, the table of placements as the report has it, and the summary.
  EXPECT_TRUE(verbose.starts_with("site.rwl:\nID        First   Last   r now  New first  New last  Shift")) << verbose;
  EXPECT_NE(verbose.find("\nMOVED1     1137   1256  -0.115       1100      1219    -37 "), std::string::npos)
      << verbose;
  EXPECT_TRUE(
      verbose.ends_with("\nsite.rwl: 4 series, 3 dated; dates to site.rwl_dates.txt, report to "
                        "site.rwl_dating.txt\n"));
}

TEST(Dating, WhatIsRefused) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string errors;
  };
  const std::string hint = "\nTry 'ringmend --help' for more information.\n";
  const Case cases[] = {
      {{"--date-against", "none.rwl", "site.rwl"}, 1, "ringmend: none.rwl: no such file\n"},
      {{"--date-against", "empty.rwl", "site.rwl"},
       1,
       "ringmend: empty.rwl: no series read as measurements (--master-kind crn reads a chronology)\n"},
      {{"--date-against", "trees.rwl", "--years", "t.txt", "site.rwl"},
       2,
       "ringmend: --date-against excludes --years" + hint},
      {{"--date-against", "trees.rwl", "--min-overlap", "two", "site.rwl"},
       2,
       "ringmend: --min-overlap needs a whole number of 20 or more, not 'two'" + hint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors);
    ScratchFolder folder;
    folder.write("trees.rwl", dating_testing::region_trees_file());
    folder.write("empty.rwl", "");
    folder.write("site.rwl", kSite);
    const RunResult run = folder.run_with_arguments(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.transcript, "");
    EXPECT_FALSE(folder.exists("site.rwl_dates.txt"));
    EXPECT_FALSE(folder.exists("site.rwl_dating.txt"));
  }
}

// No tree grew after the present year, which SOURCE_DATE_EPOCH gives: a
// series whose best place ends after it is not placed there. The region's
// trees are moved 1000 years later, so that the present year can lie among
// their years.
TEST(Dating, NoPlaceAfterThePresentYearIsTried) {
  std::string master;
  for (int32_t k = 0; k < 12; ++k) {
    const int32_t first = dating_testing::kClimateStart + 35 * k;
    master += measurement_text("TREE" + std::to_string(k), first + 1000,
                               tree_widths(first, 280, 500 + static_cast<uint32_t>(k)));
  }
  // In its true place it ends in 2399.
  const std::string site = measurement_text("LATE", 2100, tree_widths(1300, 100, 903));
  struct Case {
    const char* present;  // SOURCE_DATE_EPOCH
    bool placed;          // in 2300-2399
  };
  const Case cases[] = {
      {"15147388800", true},   // 2450-01-01
      {"12023164799", false},  // the last second of 2350
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present);
    ScratchFolder folder;
    folder.write("trees.rwl", master);
    folder.write("site.rwl", site);
    const RunResult run =
        folder.run_with_arguments({"--date-against", "trees.rwl", "site.rwl"}, "", {{"SOURCE_DATE_EPOCH", c.present}});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string table = folder.read("site.rwl_dates.txt");
    EXPECT_EQ(table.find("\r\nLATE      2399\r\n") != std::string::npos, c.placed) << table;
    EXPECT_EQ(table.find("2399") != std::string::npos, c.placed) << table;
  }
}

// A real chronology whose file ends without the line of 9990 after its last
// value is told so, not sent to read it as measurements.
TEST(Dating, AMasterChronologyWithoutItsClosingLineIsToldSo) {
  const std::filesystem::path file = std::filesystem::path(RINGMEND_CORPUS_DIR) / "dfio_tucson3_no_closing_filler.crn";
  if (!std::filesystem::is_regular_file(file)) GTEST_SKIP() << "no corpus file " << file;
  ScratchFolder folder;
  folder.write("master.crn", testing_support::slurp(file));
  folder.write("site.rwl", kSite);
  const RunResult run = folder.run_with_arguments({"--date-against", "master.crn", "site.rwl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "ringmend: master.crn: >> sbr trrw:  no end marker, series BOST02 dropped\n"
            "ringmend: master.crn: the chronology BOST02 has no closing line (9990 after its last value): the file "
            "ends inside it, and it was dropped\n");
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

std::vector<double> in_thousandths(std::vector<double> widths) {
  for (double& w : widths) w = std::round(w * 1000.0) / 1000.0;
  return widths;
}

// The example of the guide to dating (docs/dating.md): four oaks of the
// region, one in place, one that lost its ring of 1250, one whose ring of 1420
// was measured as two, and one 37 years late.
std::string oaks_file() {
  std::vector<double> lost = in_thousandths(tree_widths(1150, 200, 931));
  lost.erase(lost.begin() + 100);
  std::vector<double> split = in_thousandths(tree_widths(1350, 200, 932));
  const double part = std::floor(split[70] * 400.0) / 1000.0;
  split[70] -= part;
  split.insert(split.begin() + 70, part);
  return measurement_text("OAK01", 1200, in_thousandths(tree_widths(1200, 150, 930))) +
         measurement_text("OAK02", 1151, lost) + measurement_text("OAK03", 1349, split) +
         measurement_text("OAK04", 1437, in_thousandths(tree_widths(1400, 120, 933)));
}

std::string example(const std::string& name) {
  return testing_support::slurp(std::filesystem::path(RINGMEND_SOURCE_DIR) / "examples" / name);
}

std::vector<std::string> entries_of(const std::string& table) {
  std::vector<std::string> entries;
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty() && line.front() != '#') entries.push_back(line);
  }
  return entries;
}

// Check, read, mend and re-date, check again: every series then dates where
// it stands, as the guide walks through it.
TEST(Dating, TheGuidesWalkthroughMendsAndDatesTheExample) {
  ASSERT_EQ(example("region.rwl"), dating_testing::region_trees_file());
  ASSERT_EQ(example("oak.rwl"), oaks_file());
  ScratchFolder folder;
  folder.write("region.rwl", example("region.rwl"));
  folder.write("oak.rwl", example("oak.rwl"));
  const RunResult check = folder.run_with_arguments({"--date-against", "region.rwl", "oak.rwl"});
  EXPECT_EQ(check.transcript,
            "oak.rwl: 4 series, 2 dated, 2 to mend; mends to oak.rwl_mends.txt; dates to "
            "oak.rwl_dates.txt, report to oak.rwl_dating.txt\n");
  EXPECT_EQ(entries_of(folder.read("oak.rwl_mends.txt")),
            (std::vector<std::string>{"OAK02 insert 1250", "OAK03 merge 1420"}));
  EXPECT_EQ(entries_of(folder.read("oak.rwl_dates.txt")),
            (std::vector<std::string>{"OAK01     1349", "OAK02     1349", "OAK03     1549", "OAK04     1519"}));
  const RunResult mended =
      folder.run_with_arguments({"--mend", "oak.rwl_mends.txt", "--years", "oak.rwl_dates.txt", "--log", "oak.rwl"});
  EXPECT_EQ(mended.status, 0) << mended.errors;
  EXPECT_EQ(folder.read("oak.rwl_changes.tsv"),
            "identifier\tchange\tyear\told_first\told_last\tnew_first\tnew_last\ttable\tline\r\n"
            "OAK02\tinsert\t1250\t1151\t1349\t1150\t1349\toak.rwl_mends.txt\t5\r\n"
            "OAK03\tmerge\t1420\t1349\t1549\t1350\t1549\toak.rwl_mends.txt\t7\r\n"
            "OAK04\tmoved\t\t1437\t1556\t1400\t1519\toak.rwl_dates.txt\t6\r\n");
  const RunResult again = folder.run_with_arguments({"--date-against", "region.rwl", "oak.rwl_inc.txt"});
  EXPECT_EQ(again.transcript,
            "oak.rwl_inc.txt: 4 series, 4 dated; dates to oak.rwl_inc.txt_dates.txt, report to "
            "oak.rwl_inc.txt_dating.txt\n");
  EXPECT_EQ(entries_of(folder.read("oak.rwl_inc.txt_mends.txt")), std::vector<std::string>{});
  const std::string report = folder.read("oak.rwl_inc.txt_dating.txt");
  for (const char* id : {"OAK01", "OAK02", "OAK03", "OAK04"}) {
    EXPECT_TRUE(std::regex_search(report, std::regex(std::string("\r\n") + id + " +(\\d+) +(\\d+) .* +0 +.*dated\r\n")))
        << id << "\n"
        << report;
  }
  // The guide shows the commands and the tables as indented lines, and the
  // line the first run says in backquotes.
  const std::string guide = testing_support::slurp(std::filesystem::path(RINGMEND_SOURCE_DIR) / "docs/dating.md");
  std::vector<std::string> lines = {"ringmend --date-against region.rwl oak.rwl",
                                    "ringmend --mend oak.rwl_mends.txt --years oak.rwl_dates.txt --log oak.rwl",
                                    "ringmend --date-against region.rwl oak.rwl_inc.txt"};
  for (const char* table : {"oak.rwl_mends.txt", "oak.rwl_dates.txt"}) {
    for (const std::string& entry : entries_of(folder.read(table))) lines.push_back(entry);
  }
  for (const std::string& line : lines) EXPECT_NE(guide.find(" " + line + "\n"), std::string::npos) << line;
  const std::string said = "`" + check.transcript;
  EXPECT_NE(guide.find(said.substr(0, said.size() - 1) + "`"), std::string::npos) << said;
}

}  // namespace
}  // namespace e2e

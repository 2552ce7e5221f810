// Dating with the built program: the two steps of its use (date, then apply
// the years table with --years) on series of a region's trees moved by known
// offsets, what standard output shows, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dating/region_file.h"
#include "e2e/program_run.h"
#include "support/decadal_text.h"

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

  const RunResult applied = folder.run_with_arguments({"--years", "site.rwl_dates.txt", "--report", "none", "site.rwl"});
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
  EXPECT_NE(verbose.find("\nMOVED1     1137   1256  -0.115       1100      1219    -37 "), std::string::npos) << verbose;
  EXPECT_TRUE(verbose.ends_with("\nsite.rwl: 4 series, 3 dated; dates to site.rwl_dates.txt, report to "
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

}  // namespace
}  // namespace e2e

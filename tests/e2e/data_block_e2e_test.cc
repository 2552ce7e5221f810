// Runs over files that give series as data blocks with value layouts of their
// own, alone and among decadal series.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "e2e/program_run.h"
#include "support/text_helpers.h"

namespace e2e {
namespace {

const std::string kBlank13 = std::string(13, ' ');

TEST(DataBlockRun, BlocksAmongDecadalSeriesTakeTheUnitOfTheLastMarker) {
  ScratchFolder folder;
  folder.write("mix.rwl", "SER1    1990   100   200   999\r\n" + title("BLOCK001") + header("n", 3, 1801, "(10F8.3)") +
                              "   1.000    2000   3.000\r\n"
                              "SER2    2000   500 -9999\r\n");
  const RunResult run = folder.run("mix.rwl\n1\n1\n2020\n2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("mix.rwl", 1, true) +
                                changed_series("SER1", 1990, 1991, 2, "1.500", 2019, 2020) +
                                changed_series("BLOCK001", 1801, 1803, 3, "2.000", 2018, 2020) +
                                changed_series("SER2", 2000, 2000, 1, "0.500", 2020, 2020) +
                                end_of_run_transcript(3));
  EXPECT_EQ(folder.read("mix.rwl_inc.txt"),
            "SER1    2019   100\r\n"
            "SER1    2020   200   999\r\n"
            "BLOCK0012018   100   200\r\n"
            "BLOCK0012020   300   999\r\n"
            "SER2    2020   500 -9999\r\n" +
                report_lines(2018, 2020, 3, 2019, 2020, 2, 2, 4));
}

TEST(DataBlockRun, ABlockBeforeAnyMarkerIsWrittenInThousandths) {
  ScratchFolder folder;
  // 0.999 would read as the marker 999: it is written as 1000.
  folder.write("b.rwl", title("FIRST") + "a comment line of the block\r\n" + header("n", 3, 1950, "(F8.3)") +
                            "   1.500\r\n   0.999\r\n   2.5E0\r\n");
  const RunResult run = folder.run("b.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  // The comment line replaced the title: it names the series.
  EXPECT_EQ(folder.read("b.rwl_inc.txt"),
            "a commen1998  1500  1000\r\n"
            "a commen2000  2500 -9999\r\n" +
                report_lines(1998, 2000, 1, 1998, 2000, 3, 1, 3));
}

TEST(DataBlockRun, AChronologyBlockIsScaledBelowTheFiller) {
  ScratchFolder folder;
  folder.write("c.crn", title("CHRBLK") + header("n", 2, 1990, "(2F8.3)") + "  12.345   1.000\r\n");
  const RunResult run = folder.run("c.crn\n2\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("c.crn", 2, true) +
                                changed_series("CHRBLK", 1990, 1991, 2, "6.673", 1999, 2000) +
                                ">> sbr trrw: series CHRBLK   max value      12.345 multiplied by  0.100000\n" +
                                end_of_run_transcript(1));
  std::string filler9;
  for (int k = 0; k < 9; ++k) filler9 += "9990  0";
  // No sample counts came with the block: every count is written as 1.
  EXPECT_EQ(folder.read("c.crn_inc.txt"), "CHRBLK1999" + filler9 + "1235  1\r\n" + "CHRBLK2000 100  1" + filler9 +
                                              "\r\n" + report_lines(1999, 2000, 1, 1999, 2000, 2, 1, 2));
}

TEST(DataBlockRun, BrokenBlocksAreReportedAndDropped) {
  ScratchFolder folder;
  folder.write("x.rwl", title("BADVAL") + header("n", 2, 1990, "(2F8.3)") + "   1.000   x.000\r\n" +  //
                            title("BADLAY") + header("n", 1, 1990, "(2I8)") + "   1.000\r\n" +         //
                            "S1      1990   100   999\r\n" +                                            //
                            title("CUT") + header("n", 4, 1990, "(F8.3)") + "   1.000\r\n");
  const RunResult run = folder.run("x.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  // No broken block is written with values that are not its own. The line
  // after the refused layout's header belongs to the file again: its year
  // columns are blank, so it is a text line, and S1 is read as it stands.
  EXPECT_EQ(run.transcript, dialogue_transcript("x.rwl", 1, true) +
                                ">> sbr datar:  error reading data\n"
                                ">> sbr trrw:  series BADVAL dropped\n"
                                ">> sbr datar:  error reading data\n"
                                ">> sbr trrw:  series BADLAY dropped\n" +
                                changed_series("S1", 1990, 1990, 1, "1.000", 2000, 2000) +
                                ">> sbr datar:  unexpected end reading data\n"
                                ">> sbr trrw:  series CUT dropped\n" +
                                end_of_run_transcript(1));
  EXPECT_EQ(folder.read("x.rwl_inc.txt"),
            "S1      2000   100   999\r\n" + report_lines(2000, 2000, 1, 2000, 2000, 1, 1, 1));
}

TEST(DataBlockRun, ACountOverTheCapacityEndsTheRun) {
  ScratchFolder folder;
  folder.write("big.rwl", "S1      1990   100   999\r\n" + title("HUGE0001 block") + header("n", 5001, 1, "(10F8.3)"));
  const RunResult run = folder.run("big.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  const std::string tail = "\nsbr datar:  over 5000 values in series HUGE0001\n";
  EXPECT_EQ(run.transcript.substr(run.transcript.size() - tail.size()), tail);
  EXPECT_EQ(folder.read("big.rwl_inc.txt"), "S1      2000   100   999\r\n");
}

// The README's example block: its header begins with "n  ", so the title names
// the series; a header that begins otherwise names it itself.
TEST(DataBlockRun, TheReadmeExampleKeepsItsTitle) {
  std::istringstream readme(testing_support::slurp(std::filesystem::path(RINGMEND_SOURCE_DIR) / "README.md"));
  std::string block;
  bool inside = false;
  for (std::string line; std::getline(readme, line);) {
    if (inside && !line.starts_with("    ")) break;
    if (inside) block += line.substr(4) + "\r\n";
    inside = inside || line.ends_with("Here the series is SER00001:");
    if (inside && block.empty()) std::getline(readme, line);  // the blank line before the block
  }
  ASSERT_NE(block.find("n       25      1801  (10F8.3)"), std::string::npos) << block;
  struct Case {
    std::string header_start;
    std::string id;
  };
  for (const Case& c : {Case{"n ", "SER00001"}, Case{"N ", "N       "}}) {
    ScratchFolder folder;
    std::string file = block;
    file.replace(file.find("\r\nn ") + 2, 2, c.header_start);
    folder.write("b.rwl", file);
    const RunResult run = folder.run_with_arguments({"--verbose", "--shift", "0", "b.rwl"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.transcript.find("Changing :" + c.id + "    1801    1825      25"), std::string::npos)
        << run.transcript;
  }
}

}  // namespace
}  // namespace e2e

// Files at and past the capacities of the store: 50000 series, 5000 values.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/program_run.h"

namespace e2e {
namespace {

// Counts '\n' characters, so a line that ends in \r\n counts once and text after the last '\n'
// adds nothing.
size_t count_lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(Capacity, FiftyThousandSeriesGetTheReport) {
  ScratchFolder folder;
  folder.write("full.rwl", numbered_series(50000));
  // The typed answers are the file's name, 1 for measurements, 1 for one last year given to all,
  // that year, and 2 for no reversal.
  const RunResult run = folder.run("full.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  const std::string tail = end_of_run_transcript(50000);
  EXPECT_EQ(run.transcript.substr(run.transcript.size() - tail.size()), tail);
  const std::string out = folder.read("full.rwl_inc.txt");
  const std::string report = report_lines(2000, 2000, 50000, 2000, 2000, 1, 50000, 50000);
  // Each series comes out as a single line, so the report's lines are all that is added to the
  // 50000.
  EXPECT_EQ(count_lines(out), 50000u + count_lines(report));
  EXPECT_EQ(out.substr(out.size() - report.size()), report);
}

TEST(Capacity, SeriesPastFiftyThousandAreAllWrittenAndTheReportIsSkipped) {
  ScratchFolder folder;
  folder.write("over.rwl", numbered_series(50002));
  const RunResult run = folder.run("over.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  const std::string tail =
      "\n   Series Read from file=    50002\n"
      "   Total Series Read=    50002\n"
      "   Common interval report skipped: over 50000 series\n"
      " \n"
      "             Normal termination of program\n"
      "                1 files \n"
      "                  50002 records \n"
      " \n";
  EXPECT_EQ(run.transcript.substr(run.transcript.size() - tail.size()), tail);
  // The echo of the very last series shows that those past the limit still go through the
  // dialogue.
  EXPECT_NE(run.transcript.find("Changing :S50002      1990"), std::string::npos);
  const std::string out = folder.read("over.rwl_inc.txt");
  EXPECT_EQ(count_lines(out), 50002u);
  // The 52 bytes are two lines of 26: 8 for the identifier, 4 for the year, two values of 6 and
  // \r\n.
  EXPECT_EQ(out.substr(out.size() - 52), "S50001  2000   100   999\r\nS50002  2000   100   999\r\n");
}

TEST(Capacity, FiveThousandValuesFitAndTheNextEndsTheRun) {
  ScratchFolder folder;
  folder.write("long.rwl", long_series("FULL", 5000) + long_series("LONG", 5001));
  // 5000 values from 1990 end in 1990 + 5000 - 1 = 6989, so this answer moves no year and the
  // output can be compared with the input text.
  const RunResult run = folder.run("long.rwl\n1\n1\n6989\n2\n");
  EXPECT_EQ(run.status, 0);
  const std::string tail = changed_series("FULL", 1990, 6989, 5000, "1.000", 1990, 6989) +
                           "sbr trrw:  over 5000 values in series LONG\n";
  // A transcript shorter than the tail would make the subtraction below wrap round and substr
  // throw.
  ASSERT_GE(run.transcript.size(), tail.size());
  EXPECT_EQ(run.transcript.substr(run.transcript.size() - tail.size()), tail);
  // What was written before stays: the full series, as it was read.
  EXPECT_EQ(folder.read("long.rwl_inc.txt"), long_series("FULL", 5000));
}

}  // namespace
}  // namespace e2e

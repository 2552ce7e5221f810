// The dialogue: the answers and what they choose. Bad answers and files are in the bad-input table; whole
// runs over small files are golden cases (cases/).
#include <gtest/gtest.h>

#include "e2e/program_run.h"

namespace e2e {
namespace {

const std::string kOneSeries = "S1      1990   100   200   999\r\n";

TEST(Dialogue, OutputNamesFollowTheTypedName) {
  const std::string name32(28, 'n');
  struct Case {
    std::string typed;
    std::string input;  // the file that is read
    std::string output;
  } cases[] = {
      {"data.rwl", "data.rwl", "data.rwl_inc.txt"},
      {"my data.rwl", "my data.rwl", "my_inc.txt"},
      {" data.rwl", "data.rwl", "_inc.txt"},
      {name32 + ".rwl", name32 + ".rwl", name32 + ".rwl_inc.txt"},        // 32 characters keep the suffix
      {name32 + "xxx.rwl", name32 + "xxx.rwl", name32 + "xxx.rwl_inc."},  // 35 lose its end
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.write(c.input, kOneSeries);
    const RunResult run = folder.run(c.typed + "\n1\n1\n2000\n2\n");
    EXPECT_EQ(run.status, 0) << c.typed;
    EXPECT_TRUE(folder.exists(c.output)) << c.typed;
    EXPECT_EQ(folder.read(c.input), kOneSeries) << c.typed;
    EXPECT_NE(run.transcript.find("Input file for this run : " + padded(c.typed, 40) + "\n"), std::string::npos);
  }
}

TEST(Dialogue, KindAnswers) {
  struct Case {
    std::string answer;
    int head;           // the kind whose table head shows
    bool reads_series;  // false: the reader has no mode to read with
  } cases[] = {
      {"1", 1, true},
      {"12", 1, true},  // only the first column counts
      {"3", 3, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.write("d.rwl", kOneSeries);
    const RunResult run = folder.run("d.rwl\n" + c.answer + "\n1\n2000\n2\n");
    EXPECT_EQ(run.status, 0) << c.answer;
    std::string expected = dialogue_transcript("d.rwl", c.head, true);
    if (c.reads_series) {
      expected += changed_series("S1", 1990, 1991, 2, "1.500", 1999, 2000);
    } else {
      expected += ">> sbr trrw:  unknown mode, no series read\n";
    }
    expected += end_of_run_transcript(c.reads_series ? 1 : 0);
    EXPECT_EQ(run.transcript, expected) << c.answer;
  }
}

TEST(Dialogue, EmptyAnswersToTheQuestions) {
  // "/" and "," leave the answers at 0: case by case, no reversal, and the
  // new last year as it was.
  ScratchFolder folder;
  folder.write("d.rwl", kOneSeries);
  const RunResult run = folder.run("d.rwl\n1\n/\n,\n/\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("d.rwl", 1, false) +
                                "Changing :S1          1990    1991       2   1.500             \n"
                                " Enter new LYOM :>      to :>S1            -1       0       2   1.500             \n"
                                "\n" +
                                end_of_run_transcript(1));
}

TEST(Dialogue, AnswersAfterMoreThanAMebibyteOfBlanksAreRead) {
  // The free-form answers; the kind is read from its first column.
  ScratchFolder folder;
  folder.write("a.rwl", "S1      1990   100   999\r\n");
  const std::string blanks((1 << 20) + 4096, ' ');
  const std::string tabs((1 << 20) + 4096, '\t');
  const RunResult run = folder.run("a.rwl\n1\n" + tabs + "1\n" + blanks + "2000\n" + blanks + "\t \r2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("a.rwl", 1, true) +
                                changed_series("S1", 1990, 1990, 1, "1.000", 2000, 2000) + end_of_run_transcript(1));
  EXPECT_EQ(folder.read("a.rwl_inc.txt"),
            "S1      2000   100   999\r\n" + report_lines(2000, 2000, 1, 2000, 2000, 1, 1, 1));
}

}  // namespace
}  // namespace e2e

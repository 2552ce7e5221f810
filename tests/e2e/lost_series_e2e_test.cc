// Runs over files whose quirks once lost series, or wrote them with values
// that were not their own, while the run still ended normally: every series
// is now either in the output with its own values or named on the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace e2e {
namespace {

TEST(LostSeries, ALineOfHashesWithoutAHeaderAfterItIsReported) {
  ScratchFolder folder;
  folder.write("h.rwl", "S1      1990   100   999\r\n" + std::string(80, '#') + "\r\n" +
                            "S2      1990   200   999\r\n"
                            "S3      1990   300   999\r\n");
  const RunResult run = folder.run("h.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("h.rwl", 1, true) +
                                changed_series("S1", 1990, 1990, 1, "1.000", 2000, 2000) +
                                ">> sbr datar:  no header line before the end of the file, 2 lines skipped\n" +
                                end_of_run_transcript(1));
  EXPECT_EQ(folder.read("h.rwl_inc.txt"),
            "S1      2000   100   999\r\n" + report_lines(2000, 2000, 1, 2000, 2000, 1, 1, 1));
}

TEST(LostSeries, AHeaderCountOfMinus999IsTheBlocksOwn) {
  // The block reads no value and takes one line, as every count of 0 or less
  // does; the series after it is read.
  ScratchFolder folder;
  folder.write("m.rwl",
               title("MINUS") + header("n", -999, 1990, "(F8.3)") + "   1.000\r\n" + "S1      1990   100   999\r\n");
  const RunResult run = folder.run("m.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("m.rwl", 1, true) +
                                changed_series("MINUS", 1990, 990, -999, "0.000", 3000, 2000) +
                                changed_series("S1", 1990, 1990, 1, "1.000", 2000, 2000) + end_of_run_transcript(2));
  // A series of no values writes no line.
  EXPECT_EQ(folder.read("m.rwl_inc.txt"),
            "S1      2000   100   999\r\n" + report_lines(2000, 2000, 2, 2000, 2000, 1, 1, 1));
}

TEST(LostSeries, ABlockWhoseValuesDoNotReadIsDroppedNotFilledFromTheSeriesBefore) {
  // An exponent without any digit before it is no number, in every form.
  for (const char* bad : {"      E5", "     -E5", "     .E5", "     D+2"}) {
    SCOPED_TRACE(bad);
    ScratchFolder folder;
    folder.write("b.rwl", "S1      1990   100   200   300   999\r\n" + title("BLOCK") + header("n", 3, 1801, "(F8.3)") +
                              "   1.000\r\n" + bad + "\r\n   3.000\r\n" + "S2      1990   400   999\r\n");
    const RunResult run = folder.run("b.rwl\n1\n1\n2000\n2\n");
    EXPECT_EQ(run.status, 0);
    // The line after the failing one belongs to the file again: its year
    // columns are blank, so it is a text line.
    EXPECT_EQ(run.transcript, dialogue_transcript("b.rwl", 1, true) +
                                  changed_series("S1", 1990, 1992, 3, "2.000", 1998, 2000) +
                                  ">> sbr datar:  error reading data\n"
                                  ">> sbr trrw:  series BLOCK dropped\n" +
                                  changed_series("S2", 1990, 1990, 1, "4.000", 2000, 2000) + end_of_run_transcript(2));
    EXPECT_EQ(folder.read("b.rwl_inc.txt"),
              "S1      1998   100   200\r\n"
              "S1      2000   300   999\r\n"
              "S2      2000   400   999\r\n" +
                  report_lines(1998, 2000, 2, 1998, 2000, 3, 1, 3));
  }
}

TEST(LostSeries, ShortTitleLinesAreTextAndSwallowNoSeries) {
  ScratchFolder folder;
  folder.write("t.rwl",
               "Oak site\r\n"
               "S1      1990   100   200   999\r\n"
               "Oak site, second plot\r\n"
               "S2      1990   300   999\r\n");
  const RunResult run = folder.run("t.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("t.rwl", 1, true) +
                                changed_series("S1", 1990, 1991, 2, "1.500", 1999, 2000) +
                                changed_series("S2", 1990, 1990, 1, "3.000", 2000, 2000) + end_of_run_transcript(2));
  EXPECT_EQ(folder.read("t.rwl_inc.txt"),
            "S1      1999   100\r\n"
            "S1      2000   200   999\r\n"
            "S2      2000   300   999\r\n" +
                report_lines(1999, 2000, 2, 1999, 2000, 2, 1, 2));
}

// JUMP has lost its line of 1850, DUPL has the line of 1750 twice: each is
// said, and read by count, as the file stands.
std::string decade_line(const char* id, int year, const char* value, int count) {
  std::string line = padded(id, 8) + std::to_string(year);
  for (int k = 0; k < count; ++k) line += padded("", 6 - std::string(value).size()) + value;
  return line + "\r\n";
}

const std::string kLinesOutOfSequence =
    decade_line("JUMP", 1830, "100", 10) + decade_line("JUMP", 1840, "100", 10) + "JUMP    1860   100   999\r\n" +
    decade_line("DUPL", 1740, "200", 10) + decade_line("DUPL", 1750, "200", 10) + decade_line("DUPL", 1750, "200", 10) +
    "DUPL    1760   200   999\r\n";
const std::string kLinesOutOfSequenceTo2000 =
    decade_line("JUMP", 1980, "100", 10) + decade_line("JUMP", 1990, "100", 10) + "JUMP    2000   100   999\r\n" +
    decade_line("DUPL", 1970, "200", 10) + decade_line("DUPL", 1980, "200", 10) + decade_line("DUPL", 1990, "200", 10) +
    "DUPL    2000   200   999\r\n" + report_lines(1970, 2000, 2, 1980, 2000, 21, 2, 42);

// TEST7A loses its only line to a ".", T has its values separated by tabs
// (read as 15, 10 and 0), C a tab in its identifier's columns and one after
// its values, which move nothing.
const std::string kLostToCharactersAndTabs =
    "A       2000   100   999\r\n"
    "TEST7A  1734  1230   456     .    12    34   999\r\n"
    "T\t1999\t150\r\n"
    "T\t2000\t100\t999\r\n"
    "C\t2000   300   999\t\r\n";
const std::string kLostToCharactersAndTabsTo2000 = "A       2000   100   999\r\n"
                                                   "T       1998    15    10\r\n"
                                                   "T       2000     0   999\r\n"
                                                   "C       2000   300   999\r\n" +
                                                   report_lines(1998, 2000, 3, 1998, 2000, 3, 1, 3);

TEST(LostSeries, WhatTheReaderSaysOfASeriesIsSaidOnTheCommandLineAndInTheDialogue) {
  struct Case {
    const char* name;
    std::string file;
    int series;
    std::vector<std::string> said;  // in turn
    std::string dialogue;           // after its opening, with what is said
    std::string output;
  } cases[] = {
      {"line years out of sequence", kLinesOutOfSequence, 2,
       {">> sbr trrw:  line year 1860 out of sequence in series JUMP\n",
        ">> sbr trrw:  line year 1750 out of sequence in series DUPL\n"},
       ">> sbr trrw:  line year 1860 out of sequence in series JUMP\n" +
           changed_series("JUMP", 1830, 1850, 21, "1.000", 1980, 2000) +
           ">> sbr trrw:  line year 1750 out of sequence in series DUPL\n" +
           changed_series("DUPL", 1740, 1770, 31, "2.000", 1970, 2000),
       kLinesOutOfSequenceTo2000},
      {"a value that is no number, and tabs between values", kLostToCharactersAndTabs, 3,
       {">> sbr trrw:  line year 1734 of series TEST7A skipped: a value is not a number\n",
        ">> sbr trrw:  tabs between the values of series T: read as blanks to columns of 8\n"},
       changed_series("A", 2000, 2000, 1, "1.000", 2000, 2000) +
           ">> sbr trrw:  line year 1734 of series TEST7A skipped: a value is not a number\n"
           ">> sbr trrw:  tabs between the values of series T: read as blanks to columns of 8\n" +
           changed_series("T", 1999, 2001, 3, "0.083", 1998, 2000) +
           changed_series("C", 2000, 2000, 1, "3.000", 2000, 2000),
       kLostToCharactersAndTabsTo2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.write("y.rwl", c.file);
    const RunResult batch = folder.run_with_arguments({"--last-year", "2000", "y.rwl"});
    EXPECT_EQ(batch.status, 0);
    EXPECT_EQ(batch.transcript, "y.rwl: " + std::to_string(c.series) + " series written to y.rwl_inc.txt\n");
    std::string errors;
    for (const std::string& line : c.said) errors += "ringmend: y.rwl: " + line;
    EXPECT_EQ(batch.errors, errors);
    EXPECT_EQ(folder.read("y.rwl_inc.txt"), c.output);

    const RunResult dialogue = folder.run("y.rwl\n1\n1\n2000\n2\n");
    EXPECT_EQ(dialogue.status, 0);
    EXPECT_EQ(dialogue.transcript,
              dialogue_transcript("y.rwl", 1, true) + c.dialogue + end_of_run_transcript(c.series));
    EXPECT_EQ(folder.read("y.rwl_inc.txt"), c.output);
  }
}

TEST(LostSeries, AChronologyWithALostDecadeLineIsSaidAndReadByCount) {
  ScratchFolder folder;
  folder.write("c.crn",
               "CHR0011993 100  1 100  1 100  1 500  7 600  8 700  9 800 10 900 11 950 121000 13\r\n"
               "CHR0012010 500  19990  0\r\n");
  const RunResult run = folder.run_with_arguments({"--report", "none", "--last-year", "2010", "c.crn"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "ringmend: c.crn: >> sbr trrw:  line year 2010 out of sequence in series CHR001\n");
  // Eight values, 2003 to 2010: the one of the second line follows 1999 as read.
  EXPECT_EQ(folder.read("c.crn_inc.txt"),
            "CHR00120039990  09990  09990  0 500  7 600  8 700  9 800 10 900 11 950 121000 13\r\n"
            "CHR0012010 500  19990  09990  09990  09990  09990  09990  09990  09990  09990  0\r\n");
}

TEST(LostSeries, AnswersAfterMoreThanAMebibyteOfBlanksAreRead) {
  // The free-form answers; the kind is read from its first column.
  ScratchFolder folder;
  folder.write("a.rwl", "S1      1990   100   999\r\n");
  const std::string blanks((1 << 20) + 4096, ' ');
  const std::string tabs((1 << 20) + 4096, '\t');
  const RunResult run = folder.run("a.rwl\n1\n" + tabs + "1\n" + blanks + "2000\n" + blanks + "\t \r2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("a.rwl", 1, true) +
                                changed_series("S1", 1990, 1990, 1, "1.000", 2000, 2000) +
                                end_of_run_transcript(1));
  EXPECT_EQ(folder.read("a.rwl_inc.txt"),
            "S1      2000   100   999\r\n" + report_lines(2000, 2000, 1, 2000, 2000, 1, 1, 1));
}

}  // namespace
}  // namespace e2e

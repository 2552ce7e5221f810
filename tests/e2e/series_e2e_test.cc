// Whole runs over small files: what the console shows for every series and
// what the output file holds, byte for byte.
#include <gtest/gtest.h>

#include "e2e/program_run.h"

namespace e2e {
namespace {

// Stands in for changed_series wherever the years are asked case by case, because the prompt then
// sits between the old and the new state on the console.
const std::string kBlank13 = std::string(13, ' ');  // skip(5) and a blank Ext.ID

TEST(SeriesRun, MeasurementFileWithHeaderAndBothMarkers) {
  ScratchFolder folder;
  // The end marker sets the unit: values before 999 are hundredths, those before -9999
  // thousandths. So 101 to 109 average 1.050 and 1000 to 1900 average 1.450. The two text lines on
  // top are not carried to the output.
  folder.write("site.rwl",
               "Site name: Hollow Creek, a header line\r\n"
               "Species PIAB   elevation 1200 m\r\n"
               "SER001  1993   101   102   103   104   105   106   107\r\n"
               "SER001  2000   108   109   999\r\n"
               "SER002  1990  1000  1100  1200  1300  1400  1500  1600  1700  1800  1900\r\n"
               "SER002  2000 -9999\r\n");
  const RunResult run = folder.run("site.rwl\n1\n1\n2020\n2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("site.rwl", 1, true) +
                                changed_series("SER001", 1993, 2001, 9, "1.050", 2012, 2020) +
                                changed_series("SER002", 1990, 1999, 10, "1.450", 2011, 2020) +
                                end_of_run_transcript(2));
  // A line ends where its decade does, so moved values are regrouped: nine values ending in 2020
  // start in 2012, eight go on the first line and 109 stands alone under 2020. The common interval
  // is 2012 to 2020, where both series give 9 x 2 = 18 rings; the full span would hold only
  // SER002's 10.
  EXPECT_EQ(folder.read("site.rwl_inc.txt"),
            "SER001  2012   101   102   103   104   105   106   107   108\r\n"
            "SER001  2020   109   999\r\n"
            "SER002  2011  1000  1100  1200  1300  1400  1500  1600  1700  1800\r\n"
            "SER002  2020  1900 -9999\r\n" +
                report_lines(2011, 2020, 2, 2012, 2020, 9, 2, 18));
}

TEST(SeriesRun, CaseByCaseWithReversalAndTheExtendedIdentifier) {
  ScratchFolder folder;
  // Ten values 1.00 .. 10.00 from 1901; a second series with an Ext.ID.
  folder.write("r.rwl",
               "TEN     1901   100   200   300   400   500   600   700   800   900\r\n"
               "TEN     1910  1000   999\r\n"
               "EXT     1990     5     6   999" + std::string(43, ' ') + "XID4567\r\n");
  // The reversal answer comes before the years, which are then taken one per series in file order:
  // 2020 for TEN, 7 for EXT. The blanks around the 7 must not disturb it.
  const RunResult run = folder.run("r.rwl\n1\n2\n1\n2020\n 7 \n");
  EXPECT_EQ(run.status, 0);
  // Typed answers come from a redirected file and are not echoed, so the new state follows the
  // prompt on the same line.
  EXPECT_EQ(run.transcript, dialogue_transcript("r.rwl", 1, false) +
                                "Changing :TEN         1901    1910      10   5.500" + kBlank13 + "\n" +
                                " Enter new LYOM :>      to :>TEN         2011    2020      10   5.500" + kBlank13 +
                                "\n\n" +
                                "Changing :EXT         1990    1991       2   0.055     XID4567 \n" +
                                " Enter new LYOM :>      to :>EXT            6       7       2   0.055     XID4567 \n\n" +
                                end_of_run_transcript(2));
  // Reversal turns the values round but not the years. In the EXT line the first 6 is the year,
  // followed by the values 6 and 5. The Ext.ID shows on the console only.
  EXPECT_EQ(folder.read("r.rwl_inc.txt"),
            "TEN     2011  1000   900   800   700   600   500   400   300   200\r\n"
            "TEN     2020   100   999\r\n"
            "EXT        6     6     5   999\r\n" +
                report_lines(6, 2020, 2, 2011, 2020, 10, 1, 10));
}

TEST(SeriesRun, ChronologyWithCounts) {
  ScratchFolder folder;
  // Indices in thousandths with their sample counts, filler 9990 around them;
  // the largest index a file can hold, 9989, needs no scaling.
  const std::string filler = "9990  0";
  // The three leading fillers stand for 1990 to 1992, so the first index belongs to 1993, the year
  // on the line.
  folder.write("c.crn", "CHRON1 Site chronology header\r\n"
                        "CHRON11993" + filler + filler + filler + "1000 101200 11 900 121100 131300 14 800 151000 16\r\n" +
                        "CHRON120009989 17" + filler + filler + filler + filler + filler + filler + filler + filler +
                        filler + "\r\n");
  const RunResult run = folder.run("c.crn\n2\n1\n2010\n2\n");
  EXPECT_EQ(run.status, 0);
  // Fillers stay out of count and mean: the eight indices sum to 17289, and 17289 / 8 in
  // thousandths gives 2.161.
  EXPECT_EQ(run.transcript, dialogue_transcript("c.crn", 2, true) +
                                changed_series("CHRON1", 1993, 2000, 8, "2.161", 2003, 2010) +
                                end_of_run_transcript(1));
  // A move of exactly ten years leaves each index, with its sample count, in its old column; only
  // the line years change.
  EXPECT_EQ(folder.read("c.crn_inc.txt"),
            "CHRON12003" + filler + filler + filler + "1000 101200 11 900 121100 131300 14 800 151000 16\r\n" +
                "CHRON120109989 17" + filler + filler + filler + filler + filler + filler + filler + filler + filler +
                "\r\n" + report_lines(2003, 2010, 1, 2003, 2010, 8, 1, 8));
}

TEST(SeriesRun, SeriesOfNoAndOneValuesAndNegativeYears) {
  ScratchFolder folder;
  folder.write("n.rwl",
               "EMPTY   1995   999\r\n"
               "ONE       -1   250\r\n"
               "ONE        0   999\r\n"
               "NEG       -5     1     2     3     4     5\r\n"
               "NEG        0     6   999\r\n");
  // One year per series, in file order: -10 for EMPTY, 0 for ONE, -1 for NEG.
  const RunResult run = folder.run("n.rwl\n1\n2\n2\n-10\n0\n-1\n");
  EXPECT_EQ(run.status, 0);
  // The first year is last - count + 1, with 0 counted as an ordinary year: no values ending in
  // -10 give -9, six ending in -1 give -6. The mean of no values prints as -NaN.
  EXPECT_EQ(run.transcript, dialogue_transcript("n.rwl", 1, false) +
                                "Changing :EMPTY       1995    1994       0    -NaN" + kBlank13 + "\n" +
                                " Enter new LYOM :>      to :>EMPTY         -9     -10       0    -NaN" + kBlank13 +
                                "\n\n" +
                                "Changing :ONE           -1      -1       1   2.500" + kBlank13 + "\n" +
                                " Enter new LYOM :>      to :>ONE            0       0       1   2.500" + kBlank13 +
                                "\n\n" +
                                "Changing :NEG           -5       0       6   0.035" + kBlank13 + "\n" +
                                " Enter new LYOM :>      to :>NEG           -6      -1       6   0.035" + kBlank13 +
                                "\n\n" +
                                end_of_run_transcript(3));
  // The empty series writes nothing; the others keep their decades.
  EXPECT_EQ(folder.read("n.rwl_inc.txt"),
            "ONE        0   250   999\r\n"
            "NEG       -6     1     2     3     4     5     6\r\n"
            "NEG        0   999\r\n" +
                report_lines(-9, 0, 3, -6, -1, 6, 1, 6));
}

TEST(SeriesRun, OldMacintoshLineEndsAndAByteOrderMark) {
  ScratchFolder folder;
  // Lone carriage returns must end lines here, or the header and the series would run together as
  // one line.
  folder.write("m.rwl", "\xEF\xBB\xBFHeader of the site\rS1      1990   100\t  200   999\r");
  const RunResult run = folder.run("m.rwl\n1\n1\n2000\n2\n");
  // The blank second field counts as a value of 0, making three values, 1998 to 2000. The output
  // has CR LF whatever line ends came in.
  EXPECT_EQ(run.status, 0);
  // The tab reaches column 24, so 200 stands in the third value field.
  EXPECT_EQ(folder.read("m.rwl_inc.txt"),
            "S1      1998   100     0\r\n"
            "S1      2000   200   999\r\n" +
                report_lines(1998, 2000, 1, 1998, 2000, 3, 1, 3));
}

}  // namespace
}  // namespace e2e

/*
 * Feeds small input texts to the series reader through a TrrwBench and compares what a call gives
 * back, and what it shows on the console, with expected results. Tables of cases drive the larger
 * tests: a ReadCase checks two successive reads in detail, an EverySeriesCase reads a file to its
 * end and asks the reader for a flag after each series. A bench keeps its place in the input, its
 * count of series and the unit last recorded from one read to the next, so the order of reads and
 * checks within a test matters. Expected messages come from small helpers that repeat the console
 * text to the letter.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "decadal/trrw_fixture.h"

namespace decadal {
namespace {

// Declared here because cases further up use them; the definitions follow in the second unnamed
// namespace, which within one source file is the same namespace as this one.
std::string block_header(int count, int year, const char* layout);
std::string block_title(const std::string& id);

// Values are compared with EXPECT_EQ and not within a tolerance, so these helpers must do the same
// float operations as the reader. A 101 in a series closed by 999 becomes 1.01.
float hundredths(int v) { return static_cast<float>(v) * 0.01f; }
// Two products, not one by 0.001f: each rounds, so the last bit can differ from the single
// product. 1234 goes to 12.34 and then to 1.234.
float thousandths_of_9999_series(int v) { return static_cast<float>(v) * 0.01f * 0.1f; }
// Chronology indices take a single product, so 500 becomes 0.5; using the two-step helper here
// could miss by the last bit.
float chronology_index(int v) { return static_cast<float>(v) * 0.001f; }

// Text shorter than 79 columns is padded and longer text cut, so the given character always stands
// in column 80, the place that can mark a block title.
std::string line80(std::string text, char col80) {
  text.resize(79, ' ');
  return text + col80;
}

// One file and the result of its first read, plus enough of the second read to show where the
// first one stopped.
struct ReadCase {
  const char* name;
  std::string file;
  const char* mode;
  // All eight columns, blanks included, since it is compared with the whole identifier: "A" has to
  // be written with seven blanks after it.
  const char* id;
  int32_t fyom;
  // Built with the helpers above, so that they equal the reader's floats bit for bit. An empty
  // list stands for a series whose first field is already its end marker.
  std::vector<float> values;
  int32_t written_marker;    // that closes a measurement series written after the read
  std::string next_line_id;  // the first 8 columns the next read starts with, "" for the end
  std::string console = "";  // what the two reads show
};

// The message for values that stand after the end of series `id`.
std::string dropped_after_end(const std::string& id) {
  // Shown when a further value stands on the marker's line. Blanks, a chronology's filler and an
  // extended identifier do not count as values.
  return ">> sbr trrw:  values after the end marker of series " + id + " dropped\n";
}

// A measurement line has its identifier in columns 1-8, the year in 9-12 and ten fields of six
// columns; a chronology line has them in 1-6 and 7-10, then ten slots of a 4-column index and a
// 3-column count. A first line gives values only up to the end of its decade: 1993 gives seven, -5
// gives five (-5 to -1), so the sixth value on that line is not taken. In measurements these stand
// from the first field on, in chronologies in the slot of their year, so 1998 comes after eight
// slots or 56 columns.
TEST(TrrwRead, OneSeriesAtATime) {
  // clang-format off
  const ReadCase cases[] = {
      {"nine values across a decade", "A       1993   101   102   103   104   105   106   107\nA       2000   108   109   999\nB       2000   999",
       "mr", "A       ", 1993,
       {hundredths(101), hundredths(102), hundredths(103), hundredths(104), hundredths(105), hundredths(106),
        hundredths(107), hundredths(108), hundredths(109)},
       999, "B"},
      {"marker alone after a full decade", "A       1990     1     2     3     4     5     6     7     8     9    10\nA       2000   999\nB       2000   999",
       "mr", "A       ", 1990,
       {hundredths(1), hundredths(2), hundredths(3), hundredths(4), hundredths(5), hundredths(6), hundredths(7),
        hundredths(8), hundredths(9), hundredths(10)},
       999, "B"},
      {"thousandths take two products", "T       1995  1234   567 -9999", "mr", "T       ", 1995,
       {thousandths_of_9999_series(1234), thousandths_of_9999_series(567)}, -9999, ""},
      {"a marker first gives no values", "Z       1995 -9999", "mr", "Z       ", 1995, {}, -9999, ""},
      {"first year -5 holds five values", "N         -5     1     2     3     4     5     6\nN          0     7   999", "mr",
       "N       ", -5, {hundredths(1), hundredths(2), hundredths(3), hundredths(4), hundredths(5), hundredths(7)}, 999, ""},
      {"first year -10 holds ten", "N        -10     1     2     3     4     5     6     7     8     9    10\nN          0   999",
       "mr", "N       ", -10,
       {hundredths(1), hundredths(2), hundredths(3), hundredths(4), hundredths(5), hundredths(6), hundredths(7),
        hundredths(8), hundredths(9), hundredths(10)},
       999, ""},
      {"first year -1 holds one", "N         -1     4   999\nN          0     5   999", "mr", "N       ", -1,
       {hundredths(4), hundredths(5)}, 999, ""},
      {"first year 1999 holds one", "N       1999     4   999\nN       2000     5   999", "mr", "N       ", 1999,
       {hundredths(4), hundredths(5)}, 999, ""},
      {"header lines are skipped", "Site X header\nspecies line\nbad  three 3\nH       2000     7   999", "mr",
       "H       ", 2000, {hundredths(7)}, 999, ""},
      {"blank lines carry nothing", "\n        \n\x1a\nA       2000     7   999", "mr", "A       ", 2000, {hundredths(7)}, 999, ""},
      {"a title with blank year columns is text", "Oak site\nOak site, north slope   12 trees\nA       2000     7   999",
       "mr", "A       ", 2000, {hundredths(7)}, 999, ""},
      {"a year cut short by a comma to blanks is text", "Oak,    ,      1     2\nA       2000     7   999", "mr",
       "A       ", 2000, {hundredths(7)}, 999, ""},
      {"a written year 0 is data", "Z          0     7   999", "mr", "Z       ", 0, {hundredths(7)}, 999, ""},
      {"a sign alone in the year is data", "S          -     7   999", "mr", "S       ", 0, {hundredths(7)}, 999, ""},
      {"a chronology title with blank year columns is text", "Oak   \nCHR0011990 500  79990  0", "ir",
       "CHR001  ", 1990, {chronology_index(500)}, -9999, ""},
      {"a short line gives zeros", "A       2000     7\nA       2010   999", "mr", "A       ", 2000,
       {hundredths(7), 0, 0, 0, 0, 0, 0, 0, 0, 0}, 999, ""},
      {"continuation lines are not compared", "A       2000     1     2     3     4     5     6     7     8     9    10\nB       1000     3   999",
       "mr", "A       ", 2000,
       {hundredths(1), hundredths(2), hundredths(3), hundredths(4), hundredths(5), hundredths(6), hundredths(7),
        hundredths(8), hundredths(9), hundredths(10), hundredths(3)},
       999, "", ">> sbr trrw:  line year 1000 out of sequence in series A\n"},
      {"a hash in column 80 after a value is an ordinary line",
       "A       1998     1\n" + line80("A       2000     2   999", '#'), "mr", "A       ", 1998,
       {hundredths(1), 0, hundredths(2)}, 999, ""},
      {"columns past 80 are ignored", line80("A       2000     2   999", ' ') + "#####", "mr", "A       ", 2000,
       {hundredths(2)}, 999, ""},
      {"a value of 999 ends a thousandths series too, and what follows it is dropped",
       "A       2000  1000   999  2000 -9999", "mr", "A       ", 2000, {hundredths(1000)}, 999, "", dropped_after_end("A")},
      {"chronology from its slot", "CHR0011993 100  1 100  1 100  1 500  7 600  8 700  9 800 10 900 11 950 121000 13\nCHR00120009990  0",
       "ir", "CHR001  ", 1993,
       {chronology_index(500), chronology_index(600), chronology_index(700), chronology_index(800),
        chronology_index(900), chronology_index(950), chronology_index(1000)},
       -9999, ""},
      {"chronology filler first gives none, and the index after it is dropped", "CHR00119909990  0 500  1", "ir",
       "CHR001  ", 1990, {}, -9999, "", dropped_after_end("CHR001")},
      {"chronology ends at any index of 9990 or more", "CHR0011998" + std::string(56, ' ') + " 900  39995  0", "ir", "CHR001  ", 1998,
       {chronology_index(900)}, -9999, ""},
      // What follows the field that ends a series on its line.
      {"repeated markers end at the first", "R       2000     5   999   999   999", "mr", "R       ", 2000,
       {hundredths(5)}, 999, "", dropped_after_end("R")},
      {"a value after the thousandths marker", "T       2000    12 -9999    13", "mr", "T       ", 2000,
       {thousandths_of_9999_series(12)}, -9999, "", dropped_after_end("T")},
      {"a marker in the last field leaves nothing behind",
       "A       1990     1     2     3     4     5     6     7     8     9   999", "mr", "A       ", 1990,
       {hundredths(1), hundredths(2), hundredths(3), hundredths(4), hundredths(5), hundredths(6), hundredths(7),
        hundredths(8), hundredths(9)},
       999, ""},
      {"blanks and an extended identifier after the marker are no values",
       "E       2000     1   999" + std::string(49, ' ') + "XTD0001", "mr", "E       ", 2000, {hundredths(1)}, 999, ""},
      {"a comma ends the marker's field and what follows it counts", "C       2000  5,999,  7", "mr", "C       ", 2000,
       {hundredths(5)}, 999, "", dropped_after_end("C")},
      {"a comma ends the marker's field and nothing follows it", "C       2000  5,999,", "mr", "C       ", 2000,
       {hundredths(5)}, 999, ""},
      {"fields a first line does not take count after the marker", "F       1995     1     2   999                 4",
       "mr", "F       ", 1995, {hundredths(1), hundredths(2)}, 999, "", dropped_after_end("F")},
      {"filler after a chronology's end is no value", "CHR0011990 500  79990  09990  0", "ir", "CHR001  ", 1990,
       {chronology_index(500)}, -9999, ""},
      {"a count without an index after a chronology's end is no value", "CHR0011990 500  79990  0      5", "ir",
       "CHR001  ", 1990, {chronology_index(500)}, -9999, ""},
      {"an index after a chronology's end", "CHR0011990 500  79990  0 600  3", "ir", "CHR001  ", 1990,
       {chronology_index(500)}, -9999, "", dropped_after_end("CHR001")},
      {"a sign alone after a chronology's end reads as an index", "CHR0011990 500  79990  0   -  3", "ir", "CHR001  ",
       1990, {chronology_index(500)}, -9999, "", dropped_after_end("CHR001")},
      // Years before -999 in five columns.
      {"a year before -999 takes the identifier's 8th column",
       "SS004B -2649   680   690   700   710   720   730   740   750   760\nSS004B -2640   770   999", "mr",
       "SS004B  ", -2649,
       {hundredths(680), hundredths(690), hundredths(700), hundredths(710), hundredths(720), hundredths(730),
        hundredths(740), hundredths(750), hundredths(760), hundredths(770)},
       999, ""},
      {"an identifier of 7 characters before the sign", "ABCDEFG-1001     1\nABCDEFG-1000     2   999", "mr",
       "ABCDEFG ", -1001, {hundredths(1), hundredths(2)}, 999, ""},
      {"the earliest year of five columns", "X      -9999     3   999", "mr", "X       ", -9999, {hundredths(3)}, 999, ""},
      {"a sign within the year field is no fifth column", "AKK00010-384     5   999", "mr", "AKK00010", -384,
       {hundredths(5)}, 999, ""},
      {"a sign before three digits stays in the identifier", "Z      - 990     4   999", "mr", "Z      -", 990,
       {hundredths(4)}, 999, ""},
      {"a chronology year before -999 takes the identifier's 6th column",
       "CHR01-1234" + std::string(42, ' ') + " 500  5 600  69990  0", "ir", "CHR01   ", -1234,
       {chronology_index(500), chronology_index(600)}, -9999, ""},
      {"a chronology sign before three digits stays in the identifier", "CHR01- 990 500  59990  0", "ir", "CHR01-  ",
       990, {chronology_index(500)}, -9999, ""},
  };
  // clang-format on
  for (const ReadCase& c : cases) {
    TrrwBench bench(c.file);
    // The first read must stop right after the line with the end marker; the second read further
    // down shows whether it did.
    bench.read(c.mode);
    EXPECT_EQ(text_of(bench.id), c.id) << c.name;
    EXPECT_EQ(bench.fyom, c.fyom) << c.name;
    // An ASSERT, because the loop below takes its length from the expected list: with a wrong
    // count it would compare values the read never gave. It leaves the test, so later cases do not
    // run either.
    ASSERT_EQ(bench.nval, static_cast<int32_t>(c.values.size())) << c.name;
    for (size_t i = 0; i < c.values.size(); ++i)
      EXPECT_EQ(bench.values[i], c.values[i]) << c.name << " value " << i + 1;
    // Asked before the second read, which may record another unit. The probe goes to the output
    // channel and has its own count, so nread below is still that of the first read.
    EXPECT_EQ(bench.written_marker(), c.written_marker) << c.name;
    EXPECT_EQ(bench.nread, 1) << c.name;
    // Reads on with the same bench. If the first read had taken a line too many or too few, the
    // identifier or the end signal found here would be wrong.
    bench.read(c.mode);
    if (c.next_line_id.empty()) {
      EXPECT_EQ(bench.nval, kEndSignal) << c.name;
    } else {
      // Only the given first characters are compared, so "B" is enough for an identifier padded to
      // eight columns.
      EXPECT_EQ(text_of(bench.id).substr(0, c.next_line_id.size()), c.next_line_id) << c.name;
    }
    // Covers both reads, so a case without an expected message also shows that neither of them
    // said anything.
    EXPECT_EQ(bench.console(), c.console) << c.name;
  }
}

// A measurement line of `id` and `year` with the value fields as given.
std::string measurement_line(const char* id, int year, const std::string& fields) {
  // Eight columns and four for the year need 12 characters; a year of five digits makes 13, which
  // still fits with the closing null.
  char head[16];
  std::snprintf(head, sizeof head, "%-8s%4d", id, year);
  return head + fields + "\n";
}

// Six columns to a field, ten fields: a full line for any decade after the first line of a series.
const std::string kTenValues = "   101   102   103   104   105   106   107   108   109   110";

// The year is the one written on the line, not the one expected there, and the identifier is that
// of the series being read, even if the line carries another.
std::string out_of_sequence(int year, const std::string& id) {
  return ">> sbr trrw:  line year " + std::to_string(year) + " out of sequence in series " + id + "\n";
}

// A file whose series are read in turn: the count of values of each, what
// the reader tells of each, and what the console shows of the whole reading.
struct EverySeriesCase {
  const char* name;
  std::string file;
  const char* mode;
  // Counts and flags run in parallel, one entry for each read that gives a series; the read that
  // meets the end adds none.
  std::vector<int32_t> counts;
  std::vector<bool> told;
  std::string console;
};

// The member pointer picks the question to put to the reader, so one loop serves both
// out_of_sequence and tabs_move_values.
void expect_every_series(const EverySeriesCase& c, bool (Trrw::*told)() const) {
  SCOPED_TRACE(c.name);
  TrrwBench bench(c.file);
  std::vector<int32_t> counts;
  std::vector<bool> told_of;
  // nread tells a series from the end; nval would not do, since a block's own count may be 0 or
  // negative.
  for (bench.read(c.mode); bench.nread > 0; bench.read(c.mode)) {
    counts.push_back(bench.nval);
    // Asked before the next read, because the answer belongs to the series just read: in the first
    // case of the next test it is true for A and false again for B.
    told_of.push_back((bench.trrw.*told)());
  }
  EXPECT_EQ(counts, c.counts);
  EXPECT_EQ(told_of, c.told);
  EXPECT_EQ(bench.console(), c.console);
}

// A line with a wrong year still adds its values after those already read. With the 2010 line
// lost, 1993 gives 7 values, 2000 gives 10 and 2020 gives 1, so the count is 18. A series without
// its marker runs on: 10 values, 10 from the short line of 2000 (the blanks give zeros), 10 from
// B's line of 1985 and 1 from 1990 make 31. One message per series is expected, however many lines
// are out of step.
TEST(TrrwRead, ALineYearOutOfSequenceIsSaidOncePerSeriesAndTheSeriesReadByCount) {
  // Told: whether a line year is out of sequence.
  // clang-format off
  const EverySeriesCase cases[] = {
      {"a decade line lost",
       measurement_line("A", 1993, "     1     2     3     4     5     6     7") + measurement_line("A", 2000, kTenValues) +
           measurement_line("A", 2020, "     1   999") + measurement_line("B", 2000, "     1   999"),
       "mr", {18, 1}, {true, false}, out_of_sequence(2020, "A")},
      {"a decade line typed twice, said at the first",
       measurement_line("A", 1990, kTenValues) + measurement_line("A", 2000, kTenValues) +
           measurement_line("A", 2000, kTenValues) + measurement_line("A", 2010, "     1   999"),
       "mr", {31}, {true}, out_of_sequence(2000, "A")},
      {"a series without its end marker takes in the next",
       measurement_line("A", 1990, kTenValues) + measurement_line("A", 2000, "     1     2") +
           measurement_line("B", 1985, "     1     2     3     4     5") + measurement_line("B", 1990, "     6   999") +
           measurement_line("C", 1990, "     1   999"),
       "mr", {31, 1}, {true, false}, out_of_sequence(1985, "A")},
      {"the marker's line is a line of the series, said before what follows its marker",
       measurement_line("A", 1990, kTenValues) + measurement_line("A", 2010, "   999     5"), "mr", {10}, {true},
       out_of_sequence(2010, "A") + dropped_after_end("A")},
      {"a first line of 1999 is followed by 2000",
       measurement_line("A", 1999, "     1") + measurement_line("A", 2000, "     2   999"), "mr", {2}, {false}, ""},
      {"across year 0", measurement_line("N", -5, "     1     2     3     4     5") + measurement_line("N", 0, kTenValues) +
                           measurement_line("N", 10, "   999"),
       "mr", {15}, {false}, ""},
      {"a line lost across year 0", measurement_line("N", -5, "     1     2     3     4     5") +
                                       measurement_line("N", 10, "     1   999"),
       "mr", {6}, {true}, out_of_sequence(10, "N")},
      {"years of five columns", "SS004B -2649" + kTenValues + "\nSS004B -2640     1   999\nSS004C -2640" + kTenValues + "\nSS004C -2620   999\n",
       "mr", {10, 10}, {false, true}, out_of_sequence(-2620, "SS004C")},
      {"text lines among the lines count for nothing",
       measurement_line("A", 1990, kTenValues) + "a comment\n\n" + measurement_line("A", 2000, "     1   999"), "mr",
       {11}, {false}, ""},
      {"a chronology in order", "CHR0011993 100  1 100  1 100  1 500  7 600  8 700  9 800 10 900 11 950 121000 13\n"
                                "CHR00120009990  0\n",
       "ir", {7}, {false}, ""},
      {"a chronology with a decade line lost",
       "CHR0011993 100  1 100  1 100  1 500  7 600  8 700  9 800 10 900 11 950 121000 13\n"
       "CHR0012010 500  19990  0\n",
       "ir", {8}, {true}, out_of_sequence(2010, "CHR001")},
      {"the lines of a data block are not looked at",
       block_title("BLOCK") + block_header(3, 1801, "(F8.3)") + "   1.000\n   2.000\n   3.000\n" +
           measurement_line("A", 1990, kTenValues) + measurement_line("A", 2000, "   999"),
       "mr", {3, 10}, {false, false}, ""},
  };
  // clang-format on
  for (const EverySeriesCase& c : cases) expect_every_series(c, &Trrw::out_of_sequence);
}

// Unlike the other messages on lines, this one means that the whole line is skipped: its good
// values are lost along with the bad field.
std::string not_a_number(int year, const std::string& id) {
  return ">> sbr trrw:  line year " + std::to_string(year) + " of series " + id + " skipped: a value is not a number\n";
}

// Tabs are widened to the next multiple of 8 columns while measurement fields are 6 wide, so
// values set apart by tabs can be cut in two.
std::string tabs_between(const std::string& id) {
  return ">> sbr trrw:  tabs between the values of series " + id + ": read as blanks to columns of 8\n";
}

// In the bbc03a case 1805 gives five values. On the line of 1810 the number 1412 lands in columns
// 17-20 and is split by the field border after column 18 into 14 and 12; 1276 is the third value
// and 999 the marker, so 5 and 3 make the 8 expected. A skipped line leaves its decade out: with
// 2000 lost, the 2010 line is out of sequence, but when B's line of 2000 follows, its year fits
// and nothing more is said.
TEST(TrrwRead, ALineThatLosesItsValuesAndTabsThatMoveThemAreSaid) {
  // Told: whether tabs moved the series' values.
  // clang-format off
  const EverySeriesCase cases[] = {
      {"a \".\" in a series of one line",
       "TEST7A  1734  1230   456     .    12    34   999\n" + measurement_line("B", 2000, "     1   999"), "mr", {1},
       {false}, not_a_number(1734, "TEST7A")},
      {"a \".\" inside a series: its next line is out of sequence",
       measurement_line("A", 1990, kTenValues) + measurement_line("A", 2000, "   101     .   103   104") +
           measurement_line("A", 2010, "     1   999"),
       "mr", {11}, {false}, not_a_number(2000, "A") + out_of_sequence(2010, "A")},
      {"a \".\" on the marker's line: the series runs on into the next",
       measurement_line("A", 1990, kTenValues) + measurement_line("A", 2000, "     .   999") +
           measurement_line("B", 2000, "     5   999"),
       "mr", {11}, {false}, not_a_number(2000, "A")},
      {"a year of five columns", "SS004B -2649   680     .   700\n" + measurement_line("B", 2000, "     1   999"), "mr",
       {1}, {false}, not_a_number(-2649, "SS004B")},
      {"a \".\" in a chronology", "CHR0011990 500  7   .  3 600  49990  0\nCHR0022000 700  39990  0\n", "ir", {1},
       {false}, not_a_number(1990, "CHR001")},
      {"headers, dashes and comments without a number get no word",
       "Site Name        Oak Ridge 1990\n--------  ----  ------  ------\ncomment 1990 no values here, 5 trees\n" +
           measurement_line("A", 2000, "     1   999"),
       "mr", {1}, {false}, ""},
      {"a series separated by tabs, said once",
       "bbc03a\t1805\t2428\t1203\t1411\t1429\t1255\nbbc03a\t1810\t1412\t1276\t999\n", "mr", {8}, {true},
       tabs_between("bbc03a")},
      {"said after the line year out of sequence of its line, before the values after the end",
       measurement_line("A", 1990, kTenValues) + "A       2010     5\t999     7\n", "mr", {12}, {true},
       out_of_sequence(2010, "A") + tabs_between("A") + dropped_after_end("A")},
      {"a tab between the slots of a chronology", "CHR0011990 500  7\t 600  89990  0\n", "ir", {3}, {true},
       tabs_between("CHR001")},
      {"a tab in the identifier's columns moves nothing", "A\t2000     1   999\nB\t2000     2   999\n", "mr", {1, 1},
       {false, false}, ""},
      {"tabs after the last value move nothing", "A       2000     1   999\t\t\n", "mr", {1}, {false}, ""},
      {"tabs before an extended identifier past the values move nothing",
       "E       2000     1   999\t\t\t\t\t\t XTD0001\n", "mr", {1}, {false}, ""},
  };
  // clang-format on
  for (const EverySeriesCase& c : cases) expect_every_series(c, &Trrw::tabs_move_values);
}

// Six slots of seven columns, blank here, stand before that of 1846. Index and count come in
// pairs: 979 with 11, 1010 with 12, then 9990 ends the series.
TEST(TrrwRead, ChronologyCountsAndTheStarredIdentifier) {
  // 1846 stands in slot 7; the ID has six characters, columns 7-8 are the year's.
  const std::string file = "ITAL001846" + std::string(42, ' ') + " 979 111010 129990  0";
  TrrwBench counted(file);
  counted.read("ir");
  EXPECT_EQ(text_of(counted.id), "ITAL00  ");
  ASSERT_EQ(counted.nval, 2);
  EXPECT_EQ(counted.values[1], chronology_index(1010));
  EXPECT_EQ(counted.depth[0], 11);
  EXPECT_EQ(counted.depth[1], 12);

  // A second bench, since the first has read its input to the end and has its depths filled.
  TrrwBench starred(file);
  // Six asterisks as the identifier on entry ask the reader to leave the counts out; the values
  // are read as before.
  starred.id = recordio::make_text<8>("******");
  // A number no count in the file could give, so that a depth left alone can be told from one set
  // to 0 or to 11.
  starred.depth[0] = -5;
  starred.read("ir");
  ASSERT_EQ(starred.nval, 2);
  EXPECT_EQ(starred.values[1], chronology_index(1010));
  EXPECT_EQ(starred.depth[0], -5);  // the counts are left alone
  // This 0 is what the bench started with, not something the read stored.
  EXPECT_EQ(starred.depth[1], 0);
}

// The 24 columns up to the marker and 49 blanks put the extended identifier in columns 74 to 80.
// Its seven characters come back padded to eight. The first line of E has none, so the one on its
// second line counts, and the next series replaces it.
TEST(TrrwRead, TheExtendedIdentifierComesFromTheFirstLineThatHasOne) {
  TrrwBench bench(
      "E       1990     1     2     3     4     5     6     7     8     9    10\n"
      "E       2000     1   999" +
      std::string(49, ' ') +
      "XTD0001\n"
      "F       2000     1   999" +
      std::string(49, ' ') + "OTHER01\n");
  bench.read();
  EXPECT_EQ(text_of(bench.extid), "XTD0001 ");
  bench.read();
  EXPECT_EQ(text_of(bench.extid), "OTHER01 ");
}

// The blank line at the end of the file is neither a series nor worth a message. Reading again
// after the end has to give the same signal and not fail, hence the two rounds.
TEST(TrrwRead, SeriesAreCountedAndTheEndSignalRepeats) {
  TrrwBench bench("A       2000     1   999\nB       2000     1   999\n\n");
  bench.read();
  EXPECT_EQ(bench.nread, 1);
  bench.read();
  EXPECT_EQ(bench.nread, 2);
  for (int k = 0; k < 2; ++k) {
    bench.read();
    EXPECT_EQ(bench.nread, kEndSignal);
    EXPECT_EQ(bench.nval, kEndSignal);
  }
  EXPECT_EQ(bench.console(), "");
}

// The values 1 and 2 are not handed over as a partial series: the same call goes on to the end of
// the input and gives the end signal.
TEST(TrrwRead, ASeriesWithoutAMarkerIsReportedAndDropped) {
  TrrwBench bench("OPEN    2000     1     2\n");
  bench.read();
  EXPECT_EQ(bench.nval, kEndSignal);
  EXPECT_EQ(bench.console(), ">> sbr trrw:  no end marker, series OPEN dropped\n");
}

// Both counts carry the end signal, so a caller that loops on nread stops at once, although the
// file holds a good series.
TEST(TrrwRead, AnUnknownModeReadsNothing) {
  TrrwBench bench("A       2000     1   999\n");
  bench.read("  ");
  EXPECT_EQ(bench.nval, kEndSignal);
  EXPECT_EQ(bench.nread, kEndSignal);
  EXPECT_EQ(bench.console(), ">> sbr trrw:  unknown mode, no series read\n");
}

// Gives the status a run ended with, or -1 when the read returned normally; 0 could not serve for
// that, as the limits end the run with status 0.
int run_ending_status(TrrwBench& bench) {
  try {
    bench.read();
  } catch (const recordio::RunEnd& end) {
    return end.status;
  }
  return -1;
}

// Going over a limit ends the run through RunEnd with status 0, and its message has no leading ">>
// ". Each limit is tried just past its edge, the text lines also exactly at it.
TEST(TrrwRead, LimitsEndTheRun) {
  std::string text_lines;
  for (int k = 0; k < 25; ++k) text_lines += "text line no " + std::to_string(k) + "\n";
  TrrwBench fits(text_lines + "A       2000     1   999\n");
  fits.read();
  EXPECT_EQ(fits.nval, 1);

  // The 26th text line stands before the series, so the run ends there and the good line after it
  // is not reached.
  TrrwBench too_many(text_lines + "one more text line\nA       2000     1   999\n");
  EXPECT_EQ(run_ending_status(too_many), 0);
  EXPECT_EQ(too_many.console(), "sbr trrw:  over 25 text lines\n");

  // A line that lost its values is said before it is counted: the 26th too.
  TrrwBench lost_values(text_lines + "LOST    1990     .     1\n");
  EXPECT_EQ(run_ending_status(lost_values), 0);
  EXPECT_EQ(lost_values.console(), not_a_number(1990, "LOST") + "sbr trrw:  over 25 text lines\n");

  // 501 lines from 1990 to 6990 hold 5010 values, ten more than fit. The years are in step and end
  // in column 12, so no other message joins the one expected.
  std::string long_series;
  for (int year = 1990; year < 1990 + 501 * 10; year += 10) {
    long_series += "LONG " + std::string(year < 10000 ? 3 : 2, ' ') + std::to_string(year);
    for (int j = 0; j < 10; ++j) long_series += "   100";
    long_series += "\n";
  }
  TrrwBench too_long(long_series);
  EXPECT_EQ(run_ending_status(too_long), 0);
  EXPECT_EQ(too_long.console(), "sbr trrw:  over 5000 values in series LONG\n");
  // The count stops at the capacity of the value array; the values of the 501st line are not
  // added.
  EXPECT_EQ(too_long.nval, kValueCapacity);
}

}  // namespace
}  // namespace decadal

namespace decadal {
namespace {

// A header line: count in columns 3-10, first year in 13-20, layout from 23.
std::string block_header(int count, int year, const char* layout) {
  // The layout starts after 22 columns, so with the line end and the closing null this holds one
  // of up to 40 characters; snprintf would cut a longer one and lose the line end.
  char line[64];
  std::snprintf(line, sizeof line, "n %8d  %8d  %s\n", count, year, layout);
  return line;
}

// A blank identifier is allowed and gives 79 blanks before the "#", which the reader still takes
// for a title.
std::string block_title(const std::string& id) {
  std::string line = id;
  line.resize(79, ' ');
  return line + "#\n";
}

// A block that fails costs two messages, one on the reading and one naming the series, but no
// call: the same read goes on and returns NEXT. Where the layout is refused, NEXT stands directly
// after the header and must not be taken as a line of the block. The blank identifier leaves two
// blanks in "series  dropped".
TEST(TrrwRead, ABrokenDataBlockIsDroppedAndTheCallReadsTheNextSeries) {
  struct Case {
    const char* name;
    std::string block;
    std::string shown;
  } cases[] = {
      {"a value that does not convert", block_title("BAD1") + block_header(2, 1990, "(2F8.3)") + "   1.000   x.000\n",
       ">> sbr datar:  error reading data\n>> sbr trrw:  series BAD1 dropped\n"},
      {"an exponent without digits", block_title("BAD2") + block_header(2, 1990, "(2F8.3)") + "   1.000     -E5\n",
       ">> sbr datar:  error reading data\n>> sbr trrw:  series BAD2 dropped\n"},
      {"a layout that cannot be interpreted", block_title("BAD3") + block_header(1, 1990, "(2I8)"),
       ">> sbr datar:  error reading data\n>> sbr trrw:  series BAD3 dropped\n"},
      {"a blank identifier", block_title("") + block_header(1, 1990, "(I8)"),
       ">> sbr datar:  error reading data\n>> sbr trrw:  series  dropped\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrrwBench bench(c.block + "NEXT    2000     7   999\n");
    bench.read();
    EXPECT_EQ(bench.console(), c.shown);
    EXPECT_EQ(text_of(bench.id), "NEXT    ");
    EXPECT_EQ(bench.fyom, 2000);
    ASSERT_EQ(bench.nval, 1);
    EXPECT_EQ(bench.values[0], hundredths(7));
    EXPECT_EQ(bench.nread, 1);  // still the one read call
  }
}

// One call passes 50 text lines here, 25 on each side of the block. If the count ran on over the
// dropped block, the 26th would end the run and RunEnd would leave the test.
TEST(TrrwRead, TheTextLineLimitCountsAgainAfterADroppedBlock) {
  std::string text_lines;
  for (int k = 0; k < 25; ++k) text_lines += "text line no " + std::to_string(k) + "\n";
  TrrwBench bench(text_lines + block_title("BAD") + block_header(1, 1990, "(I8)") + text_lines +
                  "A       2000     1   999\n");
  bench.read();
  EXPECT_EQ(text_of(bench.id), "A       ");
  EXPECT_EQ(bench.nval, 1);
}

// The second block asks for no values and is cut off all the same: a block with count 0 still
// takes one line after its header, and here the input ends first. Both messages come before the
// end signal of the same call.
TEST(TrrwRead, ABlockCutOffByTheEndIsDroppedBeforeTheEndSignal) {
  for (const std::string& block : {block_title("CUT") + block_header(4, 1990, "(F8.3)") + "   1.000\n",
                                   block_title("CUT") + block_header(0, 1990, "(F8.3)")}) {
    TrrwBench bench(block);
    bench.read();
    EXPECT_EQ(bench.console(), ">> sbr datar:  unexpected end reading data\n>> sbr trrw:  series CUT dropped\n");
    EXPECT_EQ(bench.nval, kEndSignal);
    EXPECT_EQ(bench.nread, kEndSignal);
  }
}

// The header's count is handed over as it stands, even -999 or 0, and either block uses up the
// line "taken" after its header. nread goes on counting 1, 2, 3, so that is the number which tells
// a series from the end.
TEST(TrrwRead, AnyHeaderCountIsTheBlocksOwnAndOnlyTheEndEndsTheInput) {
  TrrwBench bench(block_title("MINUS") + block_header(-999, 1990, "(F8.3)") + "taken\n" + block_title("ZERO") +
                  block_header(0, 1980, "(F8.3)") + "taken\nA       2000     1   999\n" + std::string(80, '#') + "\n");
  bench.read();
  EXPECT_EQ(text_of(bench.id), "MINUS   ");
  EXPECT_EQ(bench.nval, -999);
  EXPECT_EQ(bench.fyom, 1990);
  EXPECT_EQ(bench.nread, 1);
  bench.read();
  EXPECT_EQ(text_of(bench.id), "ZERO    ");
  EXPECT_EQ(bench.nval, 0);
  EXPECT_EQ(bench.nread, 2);
  bench.read();
  EXPECT_EQ(text_of(bench.id), "A       ");
  EXPECT_EQ(bench.nread, 3);
  // Checked before the last read, which does say something, to show that the odd counts passed
  // without a word.
  EXPECT_EQ(bench.console(), "");
  // A line of "#" with nothing after it: the end, and the user is told.
  bench.read();
  EXPECT_EQ(bench.nval, kEndSignal);
  EXPECT_EQ(bench.nread, kEndSignal);
  EXPECT_EQ(bench.console(), ">> sbr datar:  no header line before the end of the file, 0 lines skipped\n");
}

// A failed read must not pass for the end of the file: the console is to show the report alone,
// with no word of a missing marker or a dropped block, wherever the failure strikes. The second
// line of the report is the system text given to the bench.
TEST(TrrwRead, AReadErrorOfTheSystemEndsTheRunWithTheFailureReport) {
  const std::string report = "? System Error:\n? Input/output error\n? READ(UNIT=13,...\n";
  struct Case {
    const char* name;
    std::string before_error;  // the bytes read before the read fails
    // These reads must succeed first, so that the failure meets the read under test and not an
    // earlier one.
    int reads;                 // read calls that return a series first
    const char* mode;
  } cases[] = {
      {"at the start", "", 0, "mr"},
      {"between series", "A       2000     1   999\n", 1, "mr"},
      {"inside a series", "A       1990     1     2     3     4     5     6     7     8     9    10\n", 0, "mr"},
      {"inside a chronology", "CHR0011990 500  7 500  7 500  7 500  7 500  7 500  7 500  7 500  7 500  7 500  7\n", 0,
       "ir"},
      {"in the middle of a line", "A       2000     1", 0, "mr"},
      {"before a block's header", block_title("BLK") + "a comment\n", 0, "mr"},
      {"among a block's values", block_title("BLK") + block_header(3, 1990, "(F8.3)") + "   1.000\n", 0, "mr"},
      {"on the line of an empty block", block_title("BLK") + block_header(0, 1990, "(F8.3)"), 0, "mr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrrwBench bench(c.before_error, "Input/output error");
    for (int k = 0; k < c.reads; ++k) {
      bench.read(c.mode);
      EXPECT_EQ(bench.nval, 1);
    }
    // Stays -1 if the read returns instead of ending the run, and the comparison below then fails.
    int status = -1;
    try {
      bench.read(c.mode);
    } catch (const recordio::RunEnd& end) {
      status = end.status;
    }
    EXPECT_EQ(status, recordio::kFailureStatus);
    EXPECT_EQ(bench.console(), report);
  }
}

// The unit starts as thousandths, so the 999 after A is already a change. It has to survive a
// chronology and a data block, turn to -9999 with B, survive another chronology and return to 999
// with C. A single bench reads all six series, with the mode changed between reads, because the
// recorded unit lives in the reader.
TEST(TrrwRead, OnlyAMeasurementSeriesEndingAtAMarkerSetsTheUnit) {
  TrrwBench bench(
      "A       2000     1   999\n"
      "CHR00119901000  19990  0\n" +
      block_title("BLOCK") + block_header(1, 1990, "(F8.3)") + "   1.000\n" +
      "B       2000     1 -9999\n"
      "CHR00219901000  19990  0\n"
      "C       2000     1   999\n");
  struct Step {
    const char* mode;
    const char* id;
    int32_t written_marker;
  } steps[] = {
      {"mr", "A       ", 999},   {"ir", "CHR001  ", 999},   {"mr", "BLOCK   ", 999},
      {"mr", "B       ", -9999}, {"ir", "CHR002  ", -9999}, {"mr", "C       ", 999},
  };
  for (const Step& step : steps) {
    bench.read(step.mode);
    EXPECT_EQ(text_of(bench.id), step.id);
    EXPECT_EQ(bench.nval, 1) << step.id;
    // Writing the probe between two reads must leave the input's place and the recorded unit
    // alone, or the steps after it would go wrong.
    EXPECT_EQ(bench.written_marker(), step.written_marker) << step.id;
  }
}

}  // namespace
}  // namespace decadal

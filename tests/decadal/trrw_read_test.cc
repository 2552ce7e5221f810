#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "decadal/trrw_fixture.h"

namespace decadal {
namespace {

float hundredths(int v) { return static_cast<float>(v) * 0.01f; }
float thousandths_of_9999_series(int v) { return static_cast<float>(v) * 0.01f * 0.1f; }
float chronology_index(int v) { return static_cast<float>(v) * 0.001f; }

std::string line80(std::string text, char col80) {
  text.resize(79, ' ');
  return text + col80;
}

struct ReadCase {
  const char* name;
  std::string file;
  const char* mode;
  const char* id;
  int32_t fyom;
  std::vector<float> values;
  std::optional<int32_t> marker;
  std::string next_line_id;  // the first 8 columns the next read starts with, "" for the end
};

TEST(TrrwRead, OneSeriesAtATime) {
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
      {"a short line gives zeros", "A       2000     7\nA       2010   999", "mr", "A       ", 2000,
       {hundredths(7), 0, 0, 0, 0, 0, 0, 0, 0, 0}, 999, ""},
      {"continuation lines are not compared", "A       2000     1     2     3     4     5     6     7     8     9    10\nB       1000     3   999",
       "mr", "A       ", 2000,
       {hundredths(1), hundredths(2), hundredths(3), hundredths(4), hundredths(5), hundredths(6), hundredths(7),
        hundredths(8), hundredths(9), hundredths(10), hundredths(3)},
       999, ""},
      {"a hash in column 80 after a value is an ordinary line",
       "A       1998     1\n" + line80("A       2000     2   999", '#'), "mr", "A       ", 1998,
       {hundredths(1), 0, hundredths(2)}, 999, ""},
      {"columns past 80 are ignored", line80("A       2000     2   999", ' ') + "#####", "mr", "A       ", 2000,
       {hundredths(2)}, 999, ""},
      {"a value of 999 ends a thousandths series too", "A       2000  1000   999  2000 -9999", "mr", "A       ", 2000,
       {hundredths(1000)}, 999, ""},
      {"chronology from its slot", "CHR0011993 100  1 100  1 100  1 500  7 600  8 700  9 800 10 900 11 950 121000 13\nCHR00120009990  0",
       "ir", "CHR001  ", 1993,
       {chronology_index(500), chronology_index(600), chronology_index(700), chronology_index(800),
        chronology_index(900), chronology_index(950), chronology_index(1000)},
       std::nullopt, ""},
      {"chronology filler first gives none", "CHR00119909990  0 500  1", "ir", "CHR001  ", 1990, {}, std::nullopt, ""},
      {"chronology ends at any index of 9990 or more", "CHR0011998" + std::string(56, ' ') + " 900  39995  0", "ir", "CHR001  ", 1998,
       {chronology_index(900)}, std::nullopt, ""},
  };
  for (const ReadCase& c : cases) {
    TrrwBench bench(c.file);
    bench.read(c.mode);
    EXPECT_EQ(text_of(bench.id), c.id) << c.name;
    EXPECT_EQ(bench.fyom, c.fyom) << c.name;
    ASSERT_EQ(bench.nval, static_cast<int32_t>(c.values.size())) << c.name;
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(bench.values[i], c.values[i]) << c.name << " value " << i + 1;
    EXPECT_EQ(bench.trrw.recorded_end_marker(), c.marker) << c.name;
    EXPECT_EQ(bench.nread, 1) << c.name;
    bench.read(c.mode);
    if (c.next_line_id.empty()) {
      EXPECT_EQ(bench.nval, kEndSignal) << c.name;
    } else {
      EXPECT_EQ(text_of(bench.id).substr(0, c.next_line_id.size()), c.next_line_id) << c.name;
    }
    EXPECT_EQ(bench.console(), "") << c.name;
  }
}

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

  TrrwBench starred(file);
  starred.id = recordio::make_text<8>("******");
  starred.depth[0] = -5;
  starred.read("ir");
  ASSERT_EQ(starred.nval, 2);
  EXPECT_EQ(starred.values[1], chronology_index(1010));
  EXPECT_EQ(starred.depth[0], -5);  // the counts are left alone
  EXPECT_EQ(starred.depth[1], 0);
}

TEST(TrrwRead, TheExtendedIdentifierComesFromTheFirstLineThatHasOne) {
  TrrwBench bench("E       1990     1     2     3     4     5     6     7     8     9    10\n"
                  "E       2000     1   999" + std::string(49, ' ') + "XTD0001\n"
                  "F       2000     1   999" + std::string(49, ' ') + "OTHER01\n");
  bench.read();
  EXPECT_EQ(text_of(bench.extid), "XTD0001 ");
  bench.read();
  EXPECT_EQ(text_of(bench.extid), "OTHER01 ");
}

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

TEST(TrrwRead, ASeriesWithoutAMarkerIsReportedAndDropped) {
  TrrwBench bench("OPEN    2000     1     2\n");
  bench.read();
  EXPECT_EQ(bench.nval, kEndSignal);
  EXPECT_EQ(bench.console(), ">> sbr trrw:  no end marker, series OPEN dropped\n");
}

TEST(TrrwRead, AnUnknownModeReadsNothing) {
  TrrwBench bench("A       2000     1   999\n");
  bench.read("  ");
  EXPECT_EQ(bench.nval, kEndSignal);
  EXPECT_EQ(bench.nread, kEndSignal);
  EXPECT_EQ(bench.console(), ">> sbr trrw:  unknown mode, no series read\n");
}

int run_ending_status(TrrwBench& bench) {
  try {
    bench.read();
  } catch (const recordio::RunEnd& end) {
    return end.status;
  }
  return -1;
}

TEST(TrrwRead, LimitsEndTheRun) {
  std::string text_lines;
  for (int k = 0; k < 25; ++k) text_lines += "text line no " + std::to_string(k) + "\n";
  TrrwBench fits(text_lines + "A       2000     1   999\n");
  fits.read();
  EXPECT_EQ(fits.nval, 1);

  TrrwBench too_many(text_lines + "one more text line\nA       2000     1   999\n");
  EXPECT_EQ(run_ending_status(too_many), 0);
  EXPECT_EQ(too_many.console(), "sbr trrw:  over 25 text lines\n");

  std::string long_series;
  for (int year = 1990; year < 1990 + 501 * 10; year += 10) {
    long_series += "LONG " + std::string(year < 10000 ? 3 : 2, ' ') + std::to_string(year);
    for (int j = 0; j < 10; ++j) long_series += "   100";
    long_series += "\n";
  }
  TrrwBench too_long(long_series);
  EXPECT_EQ(run_ending_status(too_long), 0);
  EXPECT_EQ(too_long.console(), "sbr trrw:  over 5000 values in series LONG\n");
  EXPECT_EQ(too_long.nval, kValueCapacity);
}

}  // namespace
}  // namespace decadal

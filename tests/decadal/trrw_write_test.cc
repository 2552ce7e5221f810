/*
 * Pins down, character by character, what writing a series gives in the modes "mw" and "iw", and
 * how values are rounded to whole numbers. The table test fills a bench with an identifier, first
 * year, values and depths, writes it, and compares lines and console with literal text; where a
 * case needs an end marker on record, the bench has to read a series first. The round trip feeds
 * written lines to a second bench and writes them again. The rounding test calls nearest_whole
 * directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "decadal/trrw_fixture.h"
#include "decadal/whole_number.h"

namespace decadal {
namespace {

// A bench whose recorded end marker is `marker` (0: none recorded yet).
struct WriteCase {
  const char* name;
  const char* mode;
  // 999 gives hundredths, so 1.01 is written as 101; -9999 gives thousandths, so 1.0 is written as
  // 1000.
  int32_t marker;
  // The first line starts at this year and later ones at multiples of ten: nine values from 1993
  // put seven in the first line and two under 2000.
  int32_t fyom;
  std::vector<float> values;
  // One count for each value in the "iw" cases; the "mw" lines show no counts, so those cases
  // leave it empty.
  std::vector<int32_t> depth;
  std::string expected;  // the lines written
  std::string console;
  const char* id = "A";
};

// An empty slot of an "iw" line takes seven characters, 9990 in four columns and the count 0 in
// three. A line has ten slots: a lone value at -1234 falls in the decade from -1240, so it stands
// after filler(6) and before filler(3).
std::string filler(int slots) {
  std::string s;
  for (int k = 0; k < slots; ++k) s += "9990  0";
  return s;
}

TEST(TrrwWrite, SeriesLines) {
  const std::vector<float> nine{1.01f, 1.02f, 1.03f, 1.04f, 1.05f, 1.06f, 1.07f, 1.08f, 1.09f};
  // Ten values from 1990 fill the decade, which leaves the marker alone in a line under 2000.
  const std::vector<float> ten{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f};
  // clang-format off
  const WriteCase cases[] = {
      {"1993, nine values", "mw", 999, 1993, nine, {},
       "A       1993   101   102   103   104   105   106   107\r\nA       2000   108   109   999\r\n", ""},
      {"1991, nine values", "mw", 999, 1991, nine, {},
       "A       1991   101   102   103   104   105   106   107   108   109\r\nA       2000   999\r\n", ""},
      {"9.99 is not written as the marker", "mw", 999, 2000, {9.99f, 5.0f}, {}, "A       2000  1000   500   999\r\n", ""},
      {"thousandths, a full decade", "mw", -9999, 1990, ten, {},
       "A       1990  1000  1100  1200  1300  1400  1500  1600  1700  1800  1900\r\nA       2000 -9999\r\n", ""},
      {"thousandths guard both markers", "mw", -9999, 2000, {0.999f, -9.999f, -0.0004f}, {},
       "A       2000  1000-10000     0 -9999\r\n", ""},
      {"hundredths, the other marker", "mw", 999, 2000, {-99.99f, 5.0f}, {}, "A       2000-10000   500   999\r\n", ""},
      {"no marker recorded yet: thousandths", "mw", 0, 2000, {1.5f}, {}, "A       2000  1500 -9999\r\n", ""},
      {"-5, three values", "mw", 999, -5, {0.01f, 0.02f, 0.03f}, {}, "A         -5     1     2     3   999\r\n", ""},
      {"too wide for the field", "mw", 999, 2000, {12345.67f}, {}, "A       2000******   999\r\n", ""},
      {"no values, nothing written", "mw", 999, 2000, {}, {}, "", ""},
      {"chronology 9.98: no scaling", "iw", 0, 1990, {9.98f}, {5}, "A     19909980  5" + filler(9) + "\r\n", ""},
      {"chronology 9.99: scaled once", "iw", 0, 1990, {9.99f, 1.0f}, {5, 6},
       "A     1990 999  5 100  6" + filler(8) + "\r\n",
       ">> sbr trrw: series A        max value       9.990 multiplied by  0.100000\n"},
      {"chronology 120: scaled twice", "iw", 0, 1990, {120.0f}, {3},
       "A     19901200  3" + filler(9) + "\r\n",
       ">> sbr trrw: series A        max value     120.000 multiplied by  0.010000\n"},
      {"chronology all negative: no scaling", "iw", 0, 1990, {-0.5f, -0.999f}, {1, 1},
       "A     1990-500  1-999  1" + filler(8) + "\r\n", ""},
      {"chronology first count 0: every count 1", "iw", 0, 1990, {1.0f, 1.0f}, {0, 9},
       "A     19901000  11000  1" + filler(8) + "\r\n", ""},
      {"chronology 1993, seven values", "iw", 0, 1993, {1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2},
       "A     1993" + filler(3) + "1000  21000  21000  21000  21000  21000  21000  2\r\nA     2000" + filler(10) + "\r\n", ""},
      {"chronology 1990, five values", "iw", 0, 1990, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2},
       "A     19901000  21000  21000  21000  21000  2" + filler(5) + "\r\n", ""},
      {"chronology -10, ten values", "iw", 0, -10, std::vector<float>(10, 0.5f), std::vector<int32_t>(10, 1),
       "A      -10 500  1 500  1 500  1 500  1 500  1 500  1 500  1 500  1 500  1 500  1\r\nA        0" + filler(10) + "\r\n",
       ""},
      {"chronology count too wide", "iw", 0, 1990, {1.0f}, {1234}, "A     19901000***" + filler(9) + "\r\n", ""},
      // Years -1000 to -9999 in five columns, the sign in the identifier's last.
      {"-2649 in five columns", "mw", 999, -2649, {1.0f, 2.0f}, {}, "A      -2649   100   200   999\r\n", ""},
      {"the identifier's 8th character gives way to the sign", "mw", 999, -2649, {1.0f}, {},
       "SS004BX-2649   100   999\r\n", "", "SS004BXY"},
      {"from five columns to four", "mw", 999, -1005, std::vector<float>(16, 0.01f), {},
       "A      -1005     1     1     1     1     1\r\nA      -1000     1     1     1     1     1     1     1     1     1     1\r\n"
       "A       -990     1   999\r\n",
       ""},
      {"-999 in four columns", "mw", 999, -999, {1.0f}, {}, "A       -999   100   999\r\n", ""},
      {"-9999 in five columns", "mw", 999, -9999, {1.0f}, {}, "A      -9999   100   999\r\n", ""},
      {"-10000 does not fit", "mw", 999, -10000, {1.0f}, {}, "A       ****   100   999\r\n", ""},
      {"chronology -1234 in five columns", "iw", 0, -1234, {0.5f}, {5},
       "A    -1234" + filler(6) + " 500  5" + filler(3) + "\r\n", ""},
      {"chronology identifier's 6th character gives way to the sign", "iw", 0, -1000, {1.0f}, {2},
       "CHRON-10001000  2" + filler(9) + "\r\n", "", "CHRONO"},
      {"chronology -999 in four columns", "iw", 0, -999, {1.0f}, {2}, "A     -999" + filler(1) + "1000  2" + filler(8) + "\r\n",
       ""},
  };
  // clang-format on
  for (const WriteCase& c : cases) {
    // A series of no values, just its year and the marker in six columns: reading it puts the
    // marker on record.
    const std::string marker_series =
        c.marker == 0 ? "" : "M       2000" + std::string(c.marker == 999 ? "   999" : " -9999");
    TrrwBench bench(marker_series);
    if (c.marker != 0) bench.read();
    // Filled in after the read, because a read sets the bench's identifier, year and count itself.
    bench.id = recordio::make_text<8>(c.id);
    bench.fyom = c.fyom;
    bench.nval = static_cast<int32_t>(c.values.size());
    std::copy(c.values.begin(), c.values.end(), bench.values.begin());
    std::copy(c.depth.begin(), c.depth.end(), bench.depth.begin());
    bench.write(c.mode);
    EXPECT_EQ(bench.written, c.expected) << c.name;
    // The console holds what the read of the marker series showed as well, so that read has to be
    // silent too.
    EXPECT_EQ(bench.console(), c.console) << c.name;
    EXPECT_EQ(bench.fyom, c.fyom) << c.name;  // a write changes nothing of the caller's
  }
}

// The second text can equal the first although the identifier lost a character: the sign stood in
// that column, and it takes the column again on the second write.
TEST(TrrwWrite, SeriesBeforeMinus999ReadBackAsWritten) {
  struct Case {
    const char* write_mode;
    const char* read_mode;
    const char* id;
    int32_t fyom;
    const char* id_read;  // the sign took the identifier's last column
  } cases[] = {
      {"mw", "mr", "SS004BXY", -2649, "SS004BX "},
      {"mw", "mr", "EARLY", -1017, "EARLY   "},
      {"iw", "ir", "CHRONO", -1234, "CHRON   "},
      {"iw", "ir", "C", -9999, "C       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TrrwBench first;
    first.id = recordio::make_text<8>(c.id);
    first.fyom = c.fyom;
    first.nval = 25;
    for (int32_t i = 0; i < first.nval; ++i) {
      // Values run from 0.50 to 0.74, too small for a chronology to be scaled, and the counts from
      // 1 to 25 all differ, so a count in the wrong slot changes the text.
      first.values[static_cast<size_t>(i)] = 0.5f + 0.01f * static_cast<float>(i);
      first.depth[static_cast<size_t>(i)] = i + 1;
    }
    first.write(c.write_mode);

    TrrwBench again(first.written);
    again.read(c.read_mode);
    EXPECT_EQ(text_of(again.id), c.id_read);
    EXPECT_EQ(again.fyom, c.fyom);
    ASSERT_EQ(again.nval, first.nval);
    // Comparing the two texts covers values and counts at once, without comparing floats that went
    // through decimal digits.
    again.write(c.write_mode);
    EXPECT_EQ(again.written, first.written);
  }
}

// Halves go away from zero, and results beyond 32 bits stop at the nearest limit. From 8388608 up,
// single precision has no halves: 8388609 + 0.5 would round to 8388610, so such values must come
// back unchanged.
TEST(TrrwWrite, NearestWholeNumberInSinglePrecision) {
  struct Case {
    float v;
    int32_t whole;
  } cases[] = {
      {0.5f, 1},
      {-0.5f, -1},
      {2.4999998f, 2},
      {-2.5f, -3},
      {0.49999997f, 1},  // 0.49999997 + 0.5 rounds to 1 in single precision
      {8388609.0f, 8388609},
      {-8388609.0f, -8388609},
      {3e9f, 2147483647},
      {-3e9f, -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(nearest_whole(c.v), c.whole) << c.v;
}

}  // namespace
}  // namespace decadal

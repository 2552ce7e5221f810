// Series that no decadal file can hold as they are: nothing of them is
// written, and the problem says which and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ringmend/ringmend.h"

namespace ringmend {
namespace {

// Misreading and counts keep their defaults, so a refusal can come only from what is passed in.
Series series_of(const std::string& id, int32_t first_year, std::vector<float> values, int32_t end_marker) {
  Series s;
  s.id = id;
  s.first_year = first_year;
  s.values = std::move(values);
  s.end_marker = end_marker;
  return s;
}

TEST(SeriesWriting, WhatCannotBeWrittenIsRefusedWhole) {
  struct Case {
    Series series;
    Kind kind;
    std::string problem;
  };
  // Goes before the series of each case: a refusal must leave out this good one too.
  const Series fine = series_of("FINE", 2000, {1.0f, 2.0f}, kHundredths);
  // CHRON7 just fits its six columns and is the one case that is written. WIDE needs seven digits,
  // 10000 mm being 1000000 hundredths, and DEEP seven characters with its sign, -100000
  // thousandths. The values of LATE end at 9999, but the place after the last one, where the end
  // marker goes, is already in 10000.
  const Case cases[] = {
      {series_of("NINE CHAR", 2000, {1.0f}, kHundredths), Kind::measurement,
       "the identifier NINE CHAR is wider than the 8 columns it has in a file"},
      {series_of("CHRON7", 2000, {1.0f}, kHundredths), Kind::chronology, ""},
      {series_of("CHRON07", 2000, {1.0f}, kHundredths), Kind::chronology,
       "the identifier CHRON07 is wider than the 6 columns it has in a file"},
      {series_of("LONG", 2000, std::vector<float>(5001, 1.0f), kHundredths), Kind::measurement,
       "series LONG has 5001 values, over the 5000 that the reader of a file takes"},
      {series_of("WIDE", 2000, {1.0f, 10000.0f}, kHundredths), Kind::measurement,
       "the value of series WIDE in 2001 is wider than the six columns of a field"},
      {series_of("DEEP", 2000, {-100.0f}, kThousandths), Kind::measurement,
       "the value of series DEEP in 2000 is wider than the six columns of a field"},
      {series_of("UNIT", 2000, {1.0f}, 1000), Kind::measurement,
       "series UNIT has the end marker 1000, neither 999 nor -9999"},
      {series_of("LATE", 9995, std::vector<float>(5, 1.0f), kHundredths), Kind::measurement,
       "series LATE would be written with the year 10000, which no decadal file can hold"},
  };
  for (const Case& c : cases) {
    const std::vector<Series> series{fine, c.series};
    const Written written = write_series(series, c.kind);
    EXPECT_EQ(written.problem, c.problem) << c.series.id;
    // Holds both ways: bytes without a problem, or a problem without bytes, and never a part of
    // the file beside a problem.
    EXPECT_EQ(written.bytes.empty(), !c.problem.empty()) << c.series.id;
  }
}

}  // namespace
}  // namespace ringmend

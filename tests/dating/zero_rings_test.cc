/*
 * Reads four short series with read_values and checks that zero_rings groups their rings of 0 into
 * runs of consecutive years within a series, and counts for each such year the series that have
 * one.
 */
#include "dating/zero_rings.h"

#include <gtest/gtest.h>

#include <vector>

#include "dating/prepared_series.h"

namespace {

TEST(ZeroRings, RunsBySeriesAndCountsByYear) {
  // As read: an absent ring marked -999 inside the first series reads as 0;
  // those at the ends of the third are left out, not rings of 0.
  const std::vector<dating::ReadValues> series{
      dating::read_values(1900, std::vector<double>{1.2, 0.0, 0.0, -999.0, 0.8, 0.9, 0.0, 1.1}),
      dating::read_values(1902, std::vector<double>{0.5, 0.0, 0.7}),
      dating::read_values(1895, std::vector<double>{-999.0, 1.0, 2.0, -999.0}),
      dating::read_values(1899, std::vector<double>{0.0}),
  };
  const dating::ZeroRings z = dating::zero_rings(series);
  // Three from 1901 to 1903, where the marked ring extends the two zeros before it, and one each
  // in 1906, 1903 and 1899.
  EXPECT_EQ(z.rings, 6);
  const struct {
    size_t series;
    int32_t first, last;
  } runs[] = {{0, 1901, 1903}, {0, 1906, 1906}, {1, 1903, 1903}, {3, 1899, 1899}};
  ASSERT_EQ(z.runs.size(), std::size(runs));
  for (size_t k = 0; k < z.runs.size(); ++k) {
    EXPECT_EQ(z.runs[k].series, runs[k].series) << k;
    EXPECT_EQ(z.runs[k].years.first_year, runs[k].first) << k;
    EXPECT_EQ(z.runs[k].years.last_year, runs[k].last) << k;
  }
  // Pairs of a year and its number of series: 1903 is a zero ring in the first two series, so it
  // counts 2.
  const int32_t years[][2] = {{1899, 1}, {1901, 1}, {1902, 1}, {1903, 2}, {1906, 1}};
  ASSERT_EQ(z.years.size(), std::size(years));
  for (size_t k = 0; k < z.years.size(); ++k) {
    EXPECT_EQ(z.years[k].year, years[k][0]) << k;
    EXPECT_EQ(z.years[k].series, years[k][1]) << k;
  }
  EXPECT_EQ(dating::zero_rings({}).rings, 0);
}

}  // namespace

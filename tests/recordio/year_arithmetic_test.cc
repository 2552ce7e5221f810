#include "recordio/year_arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace recordio {
namespace {

// A series' last year from its first and its count, and back, wrapping at
// either end of 32 bits as every other year sum does.
TEST(YearArithmetic, LastAndFirstYearsOfASeries) {
  struct Case {
    int32_t first;
    int32_t count;
    int32_t last;
  } cases[] = {
      {1850, 163, 2012},
      {-5, 1, -5},
      {1, 0, 0},
      {INT32_MAX, 2, INT32_MIN},
      {INT32_MIN, 0, INT32_MAX},
      {INT32_MAX - 9, 10, INT32_MAX},
      {0, INT32_MIN, INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(last_year_of(c.first, c.count), c.last) << c.first << " " << c.count;
    EXPECT_EQ(first_year_of(c.last, c.count), c.first) << c.last << " " << c.count;
  }
}

}  // namespace
}  // namespace recordio

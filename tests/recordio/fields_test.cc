/*
 * Checks the fixed-width number fields both ways: integers and reals written into a field, and
 * read back out of a line. Tables of worked cases fix the rules, and random trials then compare
 * the fast code with plain reference versions that work from the decimal text. The generators have
 * fixed seeds, so a failing value comes back on the next run. Reading goes in two steps for reals,
 * first cutting the field out of the line and then converting it, and the position after the field
 * is checked along with the value.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "recordio/fixed_field.h"
#include "recordio/integer_field.h"
#include "recordio/real_field.h"
#include "support/big_decimal_fixed.h"
#include "support/packed_real_field.h"

namespace recordio {
namespace {

// The field as the writer fills it: blanks, then the digits over them.
std::string formatted_integer(int64_t value, int32_t width) {
  // The formatter counts on finding blanks and does not have to write the padding itself, so the
  // field must be blank beforehand.
  std::string out(static_cast<size_t>(width), ' ');
  format_integer_over_blanks(out.data(), value, width);
  return out;
}

std::string formatted_fixed(float value, int32_t width, int32_t decimals) {
  // Filled with a character that no result contains: a position that format_fixed leaves unwritten
  // shows up as a #.
  std::string out(static_cast<size_t>(width), '#');
  format_fixed(out.data(), value, width, decimals);
  return out;
}

// A value that does not fit, its minus sign counted, fills the whole field with asterisks and is
// never cut: -123 just fits a width of 4, while -1234 does not. The last two values are beyond 32
// bits.
TEST(IntegerOutput, RightJustifiesOrFillsWithAsterisks) {
  struct Case {
    int64_t value;
    int32_t width;
    const char* expected;
  } cases[] = {
      {1990, 4, "1990"},
      {-5, 4, "  -5"},
      {12345, 4, "****"},
      {50000, 8, "   50000"},
      {-123, 4, "-123"},
      {-1234, 4, "****"},
      {0, 3, "  0"},
      {0, 1, "0"},
      {-1, 1, "*"},
      {std::numeric_limits<int32_t>::min(), 11, "-2147483648"},
      {std::numeric_limits<int32_t>::max(), 12, "  2147483647"},
      {int64_t{5499950000}, 10, "5499950000"},
      {int64_t{5499950000}, 7, "*******"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatted_integer(c.value, c.width), c.expected) << c.value << " in " << c.width;
  }
}

// The field as its decimal text says it must be.
std::string expected_integer(int64_t value, int32_t width) {
  const std::string text = std::to_string(value);
  const size_t w = static_cast<size_t>(width);
  // For example, -123 in a width of 6 gets 3 blanks before its 4 characters, and in a width of 3
  // becomes three asterisks.
  return text.size() > w ? std::string(w, '*') : std::string(w - text.size(), ' ') + text;
}

TEST(IntegerOutput, AgreesWithTheDecimalTextOfTheValue) {
  std::mt19937_64 random(4711);
  for (int trial = 0; trial < 200000; ++trial) {
    // Shifting by 0 to 63 bits spreads the values over all lengths; unshifted ones would nearly
    // all have 18 digits or more. The longest text, that of the smallest 64-bit value, has 20
    // characters, so a width of 21 still pads it.
    const int shift = static_cast<int>(random() % 64);
    const int64_t value = static_cast<int64_t>(random()) >> shift;
    const int32_t width = 1 + static_cast<int32_t>(random() % 21);
    ASSERT_EQ(formatted_integer(value, width), expected_integer(value, width)) << value << " in " << width;
  }
}

// Every value of up to five digits in every width up to 7, where the short
// values take their own way in.
TEST(IntegerOutput, AgreesWithTheDecimalTextOfEverySmallValue) {
  for (int32_t width = 1; width <= 7; ++width)
    for (int64_t value = -99999; value <= 99999; ++value)
      ASSERT_EQ(formatted_integer(value, width), expected_integer(value, width)) << value << " in " << width;
}

// Blanks count for nothing wherever they stand, so `1 2 ` is 12, and a field of blanks or a lone
// sign is 0. Values beyond 32 bits stop at the nearest limit instead of failing. The position
// moves on by the full width even when the line is shorter or the field is bad. Only a comma ends
// a field early, and the next one begins right after it: in `  19,1990` the comma is at 4, so the
// next field starts at 5.
TEST(IntegerInput, ReadsFieldsTakenFromALine) {
  struct Case {
    const char* line;
    int32_t width;
    bool ok;
    int32_t value;
    size_t next;  // where the next field begins
  } cases[] = {
      {"1990", 4, true, 1990, 4},
      {"  12", 4, true, 12, 4},
      {"1 2 ", 4, true, 12, 4},
      {"   -", 4, true, 0, 4},
      {"    ", 4, true, 0, 4},
      {"", 4, true, 0, 4},
      {"12", 6, true, 12, 6},  // the line ends inside the field
      {"+7", 2, true, 7, 2},
      {"-\t3", 3, true, -3, 3},  // tabs drop out like blanks
      {"12.0", 4, false, 0, 4},
      {"1-2", 4, false, 0, 4},
      {"x", 1, false, 0, 1},
      {"--1", 3, false, 0, 3},
      {"  19,1990", 6, true, 19, 5},  // a comma ends the field early
      {",", 6, true, 0, 1},
      {"99999999999", 11, true, std::numeric_limits<int32_t>::max(), 11},
      {"-99999999999", 12, true, std::numeric_limits<int32_t>::min(), 12},
      {"2147483647", 10, true, 2147483647, 10},
  };
  for (const Case& c : cases) {
    const std::string_view line(c.line);
    size_t pos = 0;
    int32_t value = 0;
    const bool ok = read_integer_field(line, pos, c.width, value);
    EXPECT_EQ(ok, c.ok) << "'" << c.line << "'";
    // The value is compared only for a field that reads well; nothing is asked of it after a
    // failure.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "'" << c.line << "'";
    }
    EXPECT_EQ(pos, c.next) << "'" << c.line << "'";
  }
}

TEST(IntegerInput, AZeroByteIsIllegal) {
  int32_t value = 0;
  size_t pos = 0;
  // The length is given because a view made from the literal alone would end before the zero byte.
  EXPECT_FALSE(read_integer_field(std::string_view("1\0", 2), pos, 2, value));
}

// The value is first taken to eight significant digits, then rounded to the decimals. An eighth
// digit of 5 or more rounds the seventh up and becomes 0: 123456.789 gives 12345678, then
// 12345680, shown as 123456.800. A negative value that rounds to zero loses its sign. The zero
// before the point is dropped when only that makes the field fit, so 0.5 in a width of 4 is .500.
// NaN and INF are set to the right, or give asterisks when too wide.
TEST(FixedOutput, UsesEightSignificantDigitsAndRoundsHalfAway) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int32_t width, decimals;
    const char* expected;
  } cases[] = {
      {1.2345f, 8, 3, "   1.235"},
      {0.5f, 8, 3, "   0.500"},
      {-0.5f, 8, 3, "  -0.500"},
      {-0.0001f, 8, 3, "   0.000"},
      {-0.0f, 8, 3, "   0.000"},
      {0.0f, 8, 3, "   0.000"},
      {12345.6f, 8, 3, "********"},
      {0.5f, 4, 3, ".500"},
      {-0.5f, 5, 3, "-.500"},
      {-0.5f, 4, 3, "****"},
      {123456.789f, 12, 3, "  123456.800"},
      {0.125f, 6, 2, "  0.13"},
      {0.0006f, 8, 3, "   0.001"},
      {0.0004f, 8, 3, "   0.000"},
      {-0.0006f, 8, 3, "  -0.001"},
      {9.9996f, 8, 3, "  10.000"},
      {5.5f, 8, 3, "   5.500"},
      {12.345f, 12, 3, "      12.345"},
      {0.1f, 10, 6, "  0.100000"},
      {1e-30f, 8, 3, "   0.000"},
      {1e30f, 12, 3, "************"},
      {99999.99f, 12, 3, "   99999.992"},          // float 99999.9921875: 8 digits, the 8th decides
      {16777216.0f, 12, 3, "16777220.000"},        // 1677721|6: the 8th rounds the 7th up and becomes 0
      {12345.6728515625f, 12, 4, "  12345.6720"},  // an 8th digit below 5 stays printed
      {nan, 8, 3, "     NaN"},
      {-nan, 8, 3, "    -NaN"},
      {inf, 8, 3, "     INF"},
      {-inf, 8, 3, "    -INF"},
      {-nan, 3, 3, "***"},
      {inf, 2, 0, "**"},
      {2.5f, 3, 0, " 3."},
      {-2.5f, 4, 0, " -3."},
      {1.0f, 8, 3, "   1.000"},
      {1000.0f, 12, 3, "    1000.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatted_fixed(c.value, c.width, c.decimals), c.expected)
        << c.value << " as fixed(" << c.width << "." << c.decimals << ")";
  }
}

TEST(FixedOutput, AgreesWithTheBigDecimalExpansion) {
  // Floats of every exponent, decimal fractions and values a hair off a tie,
  // at the decimals the program writes and beyond: the digits scaled in a
  // double must be those of the exact expansion, worked out digit by digit.
  std::mt19937 random(20261218);
  std::vector<float> values;
  // Random bit patterns reach every exponent, and with them subnormals, infinities and NaN.
  for (int k = 0; k < 10000; ++k) values.push_back(std::bit_cast<float>(static_cast<uint32_t>(random())));
  for (int k = 0; k < 10000; ++k) {
    // Lies near a tie at three decimals, such as 1.2345 from 1.234 and 0.0005. The two neighbours
    // pushed below are the closest floats on either side of it.
    const float tie = static_cast<float>(random() % 2000000) / 1000.0f + 0.0005f;
    values.push_back(tie);
    values.push_back(std::nextafter(tie, 0.0f));
    values.push_back(std::nextafter(tie, 1e9f));
    // Dividing by a power of two is exact in binary, so this also yields true ties, such as 5 / 2
    // = 2.5 at no decimals.
    values.push_back(static_cast<float>(random() % 100000000) / static_cast<float>(1u << (random() % 30)));
  }
  for (const float v : values) {
    for (const int32_t decimals : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 20}) {
      for (const int32_t width : {8, 12, 24}) {
        const std::string expected = testing_support::reference_fixed(v, width, decimals);
        ASSERT_EQ(formatted_fixed(v, width, decimals), expected)
            << std::bit_cast<uint32_t>(v) << " as fixed(" << width << "." << decimals << ")";
        // The sign takes a column and has rules of its own for zero, so each value is tried both
        // ways.
        ASSERT_EQ(formatted_fixed(-v, width, decimals), testing_support::reference_fixed(-v, width, decimals))
            << std::bit_cast<uint32_t>(v) << " negated, as fixed(" << width << "." << decimals << ")";
      }
    }
  }
}

TEST(FixedOutput, DigitsAreTheExactExpansion) {
  // 0.1f is 0.100000001490116119384765625 exactly.
  const SignificantDigits tenth = exact_significant_digits(0.1f);
  EXPECT_EQ(std::string(tenth.digits, 8), "10000000");
  EXPECT_EQ(tenth.exponent, 0);
  const SignificantDigits tiny = exact_significant_digits(std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(std::string(tiny.digits, 8), "14012984");  // 1.4012984...e-45
  EXPECT_EQ(tiny.exponent, -44);
  const SignificantDigits big = exact_significant_digits(std::numeric_limits<float>::max());
  EXPECT_EQ(std::string(big.digits, 8), "34028234");
  EXPECT_EQ(big.exponent, 39);
}

// A field without a point has its last `decimals` digits taken as the fraction, so `1234` with 3
// is 1.234; a written point overrules that. An exponent applies after it, as in `15D1` with 1
// decimal, which is 1.5 times 10. Too large a value becomes infinity and too small a one zero,
// both without failing. 16777217 lies halfway between two floats and goes to the even one,
// 16777216.
TEST(RealInput, ReadsImpliedDecimalsExponentsAndCommas) {
  struct Case {
    const char* line;
    int32_t width, decimals;
    bool ok;
    float value;
    size_t next;
  } cases[] = {
      {"    1234", 8, 3, true, 1.234f, 8},
      {"  12.5  ", 8, 3, true, 12.5f, 8},
      {"  12.5  ", 8, 0, true, 12.5f, 8},
      {"        ", 8, 3, true, 0.0f, 8},
      {"      -5", 8, 3, true, -0.005f, 8},
      {"      +5", 8, 1, true, 0.5f, 8},
      {" 1 2 3 4", 8, 3, true, 1.234f, 8},
      {"1.5E2", 8, 3, true, 150.0f, 8},
      {"1.5e-2", 8, 3, true, 0.015f, 8},
      {"15D1", 8, 1, true, 15.0f, 8},  // 1.5 times 10
      {"15q1", 8, 1, true, 15.0f, 8},
      {"1.5+3", 8, 0, true, 1500.0f, 8},  // a bare sign starts the exponent
      {"1.5-1", 8, 0, true, 0.15f, 8},
      {"12,345", 8, 3, true, 0.012f, 3},  // the comma ends the field
      {"-", 8, 3, true, 0.0f, 8},
      {".", 8, 3, true, 0.0f, 8},
      {"1.2.3", 8, 3, false, 0.0f, 8},
      {"12a", 8, 3, false, 0.0f, 8},
      {"1E", 8, 3, false, 0.0f, 8},
      {"1E+", 8, 3, false, 0.0f, 8},
      {"1E5x", 8, 3, false, 0.0f, 8},
      {"0.1", 8, 3, true, 0.1f, 8},
      {"1E39", 8, 0, true, std::numeric_limits<float>::infinity(), 8},
      {"1E-60", 8, 0, true, 0.0f, 8},
      {"16777217", 8, 0, true, 16777216.0f, 8},  // the nearest float
      {"5", 8, 3, true, 0.005f, 8},
      // An exponent without any mantissa digit is no number.
      {"E5", 8, 3, false, 0.0f, 8},
      {"-E5", 8, 3, false, 0.0f, 8},
      {".E5", 8, 3, false, 0.0f, 8},
      {"D+2", 8, 3, false, 0.0f, 8},
      {"+-2", 8, 3, false, 0.0f, 8},  // a sign, then a bare-sign exponent
      {"-.e-1", 8, 3, false, 0.0f, 8},
      {"0E5", 8, 3, true, 0.0f, 8},
      {".0D+2", 8, 3, true, 0.0f, 8},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    // Starts at a value that no case expects, so a zero in the table proves that the parser wrote
    // it.
    float value = -1.0f;
    // The first call cuts the field out and moves `pos`, the second converts it. That is why the
    // position is right even for a field that does not convert.
    const bool ok = parse_real(take_numeric_field(c.line, pos, c.width), c.decimals, value);
    EXPECT_EQ(ok, c.ok) << "'" << c.line << "'";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "'" << c.line << "'";
    }
    EXPECT_EQ(pos, c.next) << "'" << c.line << "'";
  }
}

TEST(RealInput, AgreesWithThePlainReading) {
  // Fields of the characters that matter to real fields, and long runs of
  // digits that go past the digits the reader keeps.
  std::mt19937 random(1812);
  // Digits come four times over so that many fields are numbers, while the x and stray signs make
  // others fail. A comma is left out, as it ends a field before parse_real sees it.
  const std::string alphabet = "0123456789012345678901234567890123456789 .+-eEdDqQx\t";
  for (int trial = 0; trial < 100000; ++trial) {
    std::string field(random() % 16, ' ');
    for (char& c : field) c = alphabet[random() % alphabet.size()];
    // One trial in ten is a run of 150 to 349 digits, mostly zeros, so that digits far to the
    // right may decide the result. Some get a second point from the `0.` put before them, and both
    // readers must refuse those.
    if (trial % 10 == 0) {
      std::string digits(150 + random() % 200, '0');
      for (char& c : digits) c = random() % 3 == 0 ? static_cast<char>('0' + random() % 10) : '0';
      if (random() % 2 == 0) digits[1 + random() % 40] = '.';
      field = (random() % 2 == 0 ? "" : "0.") + digits +
              (random() % 2 == 0 ? "" : "e-" + std::to_string(random() % 60));
    }
    const int32_t decimals = static_cast<int32_t>(random() % 9);
    float expected = -1.0f;
    float got = -1.0f;
    const bool expected_ok = testing_support::reference_parse_real(field, decimals, expected);
    ASSERT_EQ(parse_real(field, decimals, got), expected_ok) << "'" << field << "'";
    if (expected_ok) {
      // Comparing the bits tells -0 from 0, which the table's comparison of values cannot.
      ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << "'" << field << "' " << decimals;
    }
  }
}

TEST(RealInput, PointsHalfwayBetweenFloatsRoundAsTheyShould) {
  // The exact text of the point halfway between two neighbouring floats,
  // and that text with a far digit above it: the digits past those the reader
  // keeps must still tip the rounding.
  std::mt19937 random(99);
  for (int trial = 0; trial < 3000; ++trial) {
    // The mask clears the sign and the lowest exponent bit, so the exponent is never all ones and
    // the float is never infinite or NaN. The largest float can still come up and is skipped,
    // since its upper neighbour is infinity.
    const float low = std::abs(std::bit_cast<float>(static_cast<uint32_t>(random()) & 0x7F7FFFFFu));
    if (low == std::numeric_limits<float>::max()) continue;
    // The sum of two neighbouring floats fits a double exactly, so no rounding moves the point off
    // the middle.
    const double halfway =
        (static_cast<double>(low) + static_cast<double>(std::nextafter(low, std::numeric_limits<float>::infinity()))) /
        2;
    char text[200];
    // The middle has at most some 113 significant digits, so 130 after the point write it out in
    // full.
    const char* end = std::to_chars(text, text + sizeof text, halfway, std::chars_format::scientific, 130).ptr;
    const std::string exact(static_cast<const char*>(text), end);
    const size_t e = exact.find('e');
    // The second text puts 60 zeros and a 1 before the exponent, which lifts it just above the
    // middle. For 33554432 and its neighbour 33554436, the exact middle 33554434 goes to the even
    // 33554432, and the lifted one must go to 33554436.
    for (const std::string& field : {exact, exact.substr(0, e) + std::string(60, '0') + "1" + exact.substr(e)}) {
      float expected = -1.0f;
      float got = -1.0f;
      ASSERT_TRUE(testing_support::reference_parse_real(field, 0, expected));
      ASSERT_TRUE(parse_real(field, 0, got));
      ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << field;
    }
  }
}

}  // namespace
}  // namespace recordio

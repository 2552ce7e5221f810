#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cmath>
#include <random>
#include <vector>
#include <string>

#include "recordio/fixed_field.h"
#include "recordio/integer_field.h"
#include "recordio/numeric_field.h"
#include "recordio/real_field.h"

namespace recordio {
namespace {

TEST(IntegerOutput, RightJustifiesOrFillsWithAsterisks) {
  struct Case {
    int64_t value;
    int32_t width;
    const char* expected;
  } cases[] = {
      {1990, 4, "1990"},          {-5, 4, "  -5"},     {12345, 4, "****"},
      {50000, 8, "   50000"},     {-123, 4, "-123"},   {-1234, 4, "****"},
      {0, 3, "  0"},              {0, 1, "0"},         {-1, 1, "*"},
      {std::numeric_limits<int32_t>::min(), 11, "-2147483648"},
      {std::numeric_limits<int32_t>::max(), 12, "  2147483647"},
      {int64_t{5499950000}, 10, "5499950000"},
      {int64_t{5499950000}, 7, "*******"},
  };
  for (const Case& c : cases) {
    std::string out;
    write_integer(out, c.value, c.width);
    EXPECT_EQ(out, c.expected) << c.value << " in " << c.width;
  }
}

TEST(IntegerOutput, RunsOfFieldsMatchFieldByField) {
  std::mt19937 random(1218);
  const int32_t special[] = {0, -1, 9, -9, 99999999, -9999999, 100000000, -10000000, 2147483647, -2147483647 - 1};
  for (int trial = 0; trial < 20000; ++trial) {
    const int32_t width = 1 + static_cast<int32_t>(random() % 10);
    std::vector<int32_t> values(1 + random() % 12);
    for (int32_t& v : values) {
      const int32_t magnitude = static_cast<int32_t>(random() % 9);
      v = random() % 5 == 0 ? special[random() % std::size(special)]
                            : static_cast<int32_t>(random() % 1000000000) % (magnitude == 0 ? 1 : static_cast<int32_t>(std::pow(10, magnitude)));
      if (random() % 3 == 0 && v != std::numeric_limits<int32_t>::min()) v = -v;
    }
    std::string expected;
    for (int32_t v : values) write_integer(expected, v, width);
    std::string run(expected.size() + 8, '#');
    format_integers(run.data(), values.data(), values.size(), width);
    ASSERT_EQ(run.substr(0, expected.size()), expected) << "width " << width;
    ASSERT_EQ(run.substr(expected.size()), std::string(8, '#')) << "width " << width;  // nothing past the run
  }
}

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
      {"12", 6, true, 12, 6},        // the line ends inside the field
      {"+7", 2, true, 7, 2},
      {"-\t3", 3, true, -3, 3},      // tabs drop out like blanks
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
    const bool ok = parse_integer(take_numeric_field(line, pos, c.width), value);
    EXPECT_EQ(ok, c.ok) << "'" << c.line << "'";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "'" << c.line << "'";
    }
    EXPECT_EQ(pos, c.next) << "'" << c.line << "'";
  }
}

TEST(IntegerInput, TheFieldReaderAgreesWithTheFieldRule) {
  // Lines of characters that matter to integer fields, read field by field
  // at every width: the reader of the walk must give what the rule gives.
  std::mt19937 random(20261218);
  const std::string alphabet = "      0123456789+-,\tx";
  for (int trial = 0; trial < 20000; ++trial) {
    std::string line(random() % 24, ' ');
    for (char& c : line) c = alphabet[random() % alphabet.size()];
    const int32_t width = 1 + static_cast<int32_t>(random() % 11);
    for (size_t start = 0; start <= line.size(); start += 1 + random() % 3) {
      size_t rule_pos = start;
      size_t reader_pos = start;
      int32_t rule_value = -1;
      int32_t reader_value = -1;
      const bool rule_ok = parse_integer(take_numeric_field(line, rule_pos, width), rule_value);
      const bool reader_ok = read_integer_field(line, reader_pos, width, reader_value);
      ASSERT_EQ(reader_ok, rule_ok) << "'" << line << "' from " << start << " width " << width;
      if (rule_ok) {
        ASSERT_EQ(reader_value, rule_value) << "'" << line << "' from " << start << " width " << width;
        ASSERT_EQ(reader_pos, rule_pos) << "'" << line << "' from " << start << " width " << width;
      }
    }
  }
}

TEST(IntegerInput, AZeroByteIsIllegal) {
  int32_t value = 0;
  EXPECT_FALSE(parse_integer(std::string_view("1\0", 2), value));
}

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
      {99999.99f, 12, 3, "   99999.992"},   // float 99999.9921875: 8 digits, the 8th decides
      {16777216.0f, 12, 3, "16777220.000"},  // 1677721|6: the 8th rounds the 7th up and becomes 0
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
    std::string out;
    write_fixed(out, c.value, c.width, c.decimals);
    EXPECT_EQ(out, c.expected) << c.value << " as fixed(" << c.width << "." << c.decimals << ")";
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
      {"15D1", 8, 1, true, 15.0f, 8},     // 1.5 times 10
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
    float value = -1.0f;
    const bool ok = parse_real(take_numeric_field(c.line, pos, c.width), c.decimals, value);
    EXPECT_EQ(ok, c.ok) << "'" << c.line << "'";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "'" << c.line << "'";
    }
    EXPECT_EQ(pos, c.next) << "'" << c.line << "'";
  }
}

}  // namespace
}  // namespace recordio

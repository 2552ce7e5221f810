// Run-time layouts: which texts are layouts, what they turn into, and the
// values read through them.
#include "recordio/layout_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recordio/record_reader.h"
#include "support/string_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace recordio {
namespace {

using namespace std::string_literals;

// The steps of a layout in a compact form: "F8.3", "X2", "T20", "/",
// "2(" ... ")", and runs of one real field as "10*F8.3".
std::string shape(const Layout& layout) {
  std::vector<std::string> parts;
  for (const Step& e : layout.steps()) {
    std::string part;
    switch (e.op) {
      case Op::fixed:
        part = "F" + std::to_string(e.width) + "." + std::to_string(e.decimals);
        break;
      case Op::skip:
        part = "X" + std::to_string(e.width);
        break;
      case Op::col:
        part = "T" + std::to_string(e.column);
        break;
      case Op::newline:
        part = "/";
        break;
      case Op::group_begin:
        part = std::to_string(e.count) + "(";
        break;
      case Op::group_end:
        part = ")";
        break;
      default:
        part = "?";
        break;
    }
    parts.push_back(part);
  }
  std::string out;
  for (size_t i = 0; i < parts.size();) {
    size_t run = 1;
    while (parts[i][0] == 'F' && i + run < parts.size() && parts[i + run] == parts[i]) ++run;
    if (!out.empty()) out += ' ';
    out += run > 1 ? std::to_string(run) + "*" + parts[i] : parts[i];
    i += run;
  }
  return out;
}

TEST(LayoutText, AcceptedTextsAndWhatTheyRead) {
  struct Case {
    std::string text;
    std::string shape;
  } cases[] = {
      {"(10F8.3)", "10*F8.3"},
      {"(10f8.3)", "10*F8.3"},
      {"( 10 F 8 . 3 )", "10*F8.3"},
      {"(1 0F8 .3)", "10*F8.3"},
      {"   (F8.3)", "F8.3"},
      {"(F8.3)I8 junk ((", "F8.3"},  // nothing after the list is read
      {"(F8.3))", "F8.3"},
      {"(F8.0)", "F8.0"},
      {"(F8.3/F8.3)", "F8.3 / F8.3"},
      {"(F8.3,/,F8.3)", "F8.3 / F8.3"},
      {"(F8.3/,F8.3)", "F8.3 / F8.3"},
      {"(F8.3//F8.3)", "F8.3 / / F8.3"},
      {"(/F8.3/)", "/ F8.3 /"},
      {"(5F8.0,2X,T20,F4.1)", "5*F8.0 X2 T20 F4.1"},
      {"(5F8.0, 2X, 2(F4.1))", "5*F8.0 X2 2( F4.1 )"},
      {"(2(F4.1,1X))", "2( F4.1 X1 )"},
      {"(X,F5.0)", "X1 F5.0"},
      {"(3X,F5.0)", "X3 F5.0"},
      {"(E10.3E2)", "F10.3"},
      {"(e10.3)", "F10.3"},
      {"(D10.3)", "F10.3"},
      {"(d10.3e2)", "F10.3"},
      {"(G8.2)", "F8.2"},
      {"(2g8.2E3)", "2*F8.2"},
      {"(F1.0,2(F2.0,3(F3.0/)),4(T5))", "F1.0 2( F2.0 3( F3.0 / ) ) 4( T5 )"},
      {"()", ""},
      {" ( ) ", ""},
      {"(2X)", "X2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Layout> parsed = parse_layout_text(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(shape(*parsed), c.shape);
  }
}

TEST(LayoutText, RefusedTexts) {
  // clang-format off
  const std::string refused[] = {
      // descriptors outside the accepted set
      "(I8)", "(A8)", "(L2)", "(P,F8.3)", "(1PF8.3)", "('x')", "(\"x\")", "(2HAB)", "(SP,F8.3)", "(BN,F8.3)",
      "(TL2,F8.3)", "(TR2)", "(F8.3:)", "(EN10.3)", "(ES10.3)", "(Q8.3)", "(F8.3E2)", "(3/)",
      // malformed
      "", "   ", "(", ")", "(F8.3", "((F8.3)", "(2(F4.1)", "F8.3)", "x(F8.3)", "(8.3)", "(F.3)", "(F8)", "(F8.)",
      "(F0.3)", "(0F8.3)", "(0X)", "(T0)", "(T)", "(2T5)", "(0(F8.3))", "(F8.3,())", "(())", "(E10.3E)",
      "(E10.3E0)", "(F8.-3)", "(-2X)", "(+F8.3)", "(2)", "(F8.3,2)", "(F8.3,)", "(,F8.3)", "(F8.3,,F8.3)",
      "(,/F8.3)", "(F8.3F8.3)", "(2XF8.3)", "(F8.3(X))", "(F8.3\0)"s,
  };
  // clang-format on
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_layout_text(text).has_value());
  }
}

TEST(LayoutText, ReversionPointIsTheLastTopLevelGroup) {
  struct Case {
    const char* text;
    size_t reversion_step;
  } cases[] = {
      {"(10F8.3)", 0},
      {"(F4.0,2(F2.0))", 1},
      {"(F1.0,2(F2.0,3(F3.0)),F4.0)", 1},
      {"(F1.0,2(F2.0,3(F3.0)),4(F5.0),F6.0)", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Layout> parsed = parse_layout_text(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->reversion_step(), c.reversion_step);
  }
}

TEST(LayoutText, HugeNumbersAreBounded) {
  struct Case {
    const char* text;
    std::string shape;
  } cases[] = {
      {"(99999999999X)", "X1000000"},
      {"(T99999999999,F1.0)", "T1000000 F1.0"},
      {"(F99999999999.99999999999)", "F1000000.1000000"},
      {"(99999999999F1.0)", "5000*F1.0"},
      {"(99999999999(F1.0))", "5000( F1.0 )"},
      {"(9999F1.0,T1)", "5000*F1.0 T1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Layout> parsed = parse_layout_text(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(shape(*parsed), c.shape);
  }
}

TEST(LayoutText, LayoutsTooBigToWalkAreRefused) {
  std::string many_fields = "(";
  for (int k = 0; k < 30000; ++k) many_fields += "F1.0,";
  many_fields += "F1.0)";
  std::string deep = std::string(60, '(') + "F1.0" + std::string(60, ')');
  std::string very_deep = std::string(200000, '(') + "F1.0" + std::string(200000, ')');
  const std::string refused[] = {"(5000(5000F1.0))", "(100(100(100(X))))", many_fields, deep, very_deep};
  for (const std::string& text : refused) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_FALSE(parse_layout_text(text).has_value());
  }
  // Long texts within the bounds are still layouts.
  std::string long_text = "(";
  for (int k = 0; k < 1000; ++k) long_text += "F1.0,";
  long_text += "2X)";
  const std::optional<Layout> parsed = parse_layout_text(long_text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(shape(*parsed), "1000*F1.0 X2");
  EXPECT_TRUE(parse_layout_text(std::string(40, '(') + "F1.0" + std::string(40, ')')).has_value());
}

// Values read through a layout text from lines on a channel.
struct Read {
  Outcome outcome;
  std::vector<float> values;
  std::string next_line;  // the line a following read would take
};

Read read_values(const char* text, size_t count, const std::string& input) {
  const std::optional<Layout> parsed = parse_layout_text(text);
  EXPECT_TRUE(parsed.has_value());
  if (!parsed) return {Outcome::failure, {}, {}};
  std::string written;
  testing_support::StringChannel channel(input, written);
  Read read{Outcome::completed, std::vector<float>(count, -1.0f), {}};
  read.outcome = decode(*parsed, {Target::reals(read.values)}, channel).outcome;
  std::string_view next;
  if (channel.next_line(next).ok()) read.next_line = std::string(next);
  return read;
}

TEST(LayoutTextValues, RealFieldsOfOneLine) {
  struct Case {
    const char* layout;
    const char* line;
    std::vector<float> expected;
  } cases[] = {
      {"(F8.3)", "    1234", {1.234f}},
      {"(F8.3)", "  12.5  ", {12.5f}},
      {"(F8.0)", "  12.5  ", {12.5f}},
      {"(F8.3)", "        ", {0.0f}},
      {"(F8.3)", "", {0.0f}},
      {"(F8.3)", "      -5", {-0.005f}},
      {"(F8.3)", "    -   ", {0.0f}},
      {"(F8.3)", " 1 2 3 4", {1.234f}},
      {"(F8.3)", "  1.5E2 ", {150.0f}},
      {"(E8.3)", "   15E1 ", {0.15f}},
      {"(D8.3)", " 2.5d-1 ", {0.25f}},
      {"(F8.3)", "  1.5+2 ", {150.0f}},
      {"(F8.3)", "   15q-1", {0.0015f}},
      {"(G8.2)", "     125", {1.25f}},
      {"(3F8.3)", " 1.5,2.5,   3", {1.5f, 2.5f, 0.003f}},
      {"(3X,F5.0)", "99912345", {12345.0f}},
      {"(2X,F3.0,T1,F2.0)", "12345", {345.0f, 12.0f}},
      {"(3F4.1)", "  11  22", {1.1f, 2.2f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " on '" + c.line + "'");
    const Read r = read_values(c.layout, c.expected.size(), std::string(c.line) + "\n");
    EXPECT_EQ(r.outcome, Outcome::completed);
    EXPECT_EQ(r.values, c.expected);
  }
}

TEST(LayoutTextValues, AnIllegalCharacterFailsTheRead) {
  for (const char* line : {"  12a4  ", "   1.2.3", "  1E2.5 ", "    1-2-", "  1.5E  "}) {
    SCOPED_TRACE(line);
    const Read r = read_values("(2F8.3)", 2, std::string("    1000") + line + "\nnext\n");
    EXPECT_EQ(r.outcome, Outcome::failure);
    EXPECT_EQ(r.values, (std::vector<float>{1.0f, -1.0f}));
    EXPECT_EQ(r.next_line, "next");
  }
}

std::string value_line(int first, int n, int width) {
  std::string line;
  for (int k = 0; k < n; ++k) {
    const std::string v = std::to_string((first + k) * 1000 + 125);
    line += std::string(static_cast<size_t>(width) - v.size(), ' ') + v;
  }
  return line;
}

TEST(LayoutTextValues, ValuesRunOverLinesByReversion) {
  // Ten fields of width 8: 25 values from three lines, 10 + 10 + 5.
  const std::string input = value_line(1, 10, 8) + "\n" + value_line(11, 10, 8) + "\n" + value_line(21, 5, 8) +
                            "\nNEXT\n";
  const Read r = read_values("(10F8.3)", 25, input);
  ASSERT_EQ(r.outcome, Outcome::completed);
  for (int k = 0; k < 25; ++k) EXPECT_FLOAT_EQ(r.values[static_cast<size_t>(k)], (k + 1) + 0.125f) << k;
  EXPECT_EQ(r.next_line, "NEXT");

  struct Case {
    const char* layout;
    size_t count;
    const char* input;
    std::vector<float> expected;
    const char* next_line;
  } cases[] = {
      // Later lines start again at the last top-level group.
      {"(F4.0,2(F2.0))", 6, "   1 2 3\n 4 5\n 6 7\nnext\n", {1, 2, 3, 4, 5, 6}, "next"},
      {"(F1.0,2(F1.0,2(F1.0)))", 13, "1234567\n891234\nnext\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}, "next"},
      {"(F4.1/F4.1)", 2, "  11\n  22\nnext\n", {1.1f, 2.2f}, "next"},
      {"(F4.1/F4.1)", 4, "  11\n  22\n  33\n  44\nnext\n", {1.1f, 2.2f, 3.3f, 4.4f}, "next"},
      // A layout may reach past column 80.
      {"(9F10.0)",
       9,
       "         1         2         3         4         5         6         7         8         9\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const Read read = read_values(c.layout, c.count, c.input);
    EXPECT_EQ(read.outcome, Outcome::completed);
    EXPECT_EQ(read.values, c.expected);
    EXPECT_EQ(read.next_line, c.next_line);
  }
}

TEST(LayoutTextValues, TheEndOfTheLinesInsideTheValues) {
  const Read r = read_values("(2F4.0)", 5, "   1   2\n   3   4\n");
  EXPECT_EQ(r.outcome, Outcome::end_of_file);
  EXPECT_EQ(r.values, (std::vector<float>{1, 2, 3, 4, -1}));
}

// The fuzz entry point on inputs that once were, or could be, trouble: the
// layout on the first line, the count on the second, then the value lines.
TEST(LayoutTextFuzzEntry, NastyInputsRunCleanly) {
  const std::string inputs[] = {
      "",
      "\n",
      "(99999999999X,F1.0)\n5000\n1\n",
      "(F99999999999.99999999999)\n3\n12345678901234567890\n",
      "(F1.0,99(X))\n5000\n" + std::string(3000, '\n'),
      "(5000(5000F1.0))\n5000\n1\n",
      std::string(100000, '(') + "F1.0\n1\n1\n",
      "()\n5000\nx\ny\n",
      "(2X)\n1\n\n\n",
      "(T99999999999,F1.0,T1,F1.0)\n2\n12\n",
      "(F8.3)\n9999999999999999999999\n" + std::string(100, '9') + "E99999999999\n",
      "(F8.3)\n2\n\0\r\t,,\n"s,
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.substr(0, 40));
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
  }
}

}  // namespace
}  // namespace recordio

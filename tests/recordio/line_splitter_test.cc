/*
 * Feeds byte strings to the splitter in reads of chosen sizes and checks that the lines and the
 * facts about them come out the same whatever the size. One helper drives a splitter until it
 * stops giving lines and has a function passed in turn each line into a string; two thin wrappers
 * use it, one keeping the text, the other writing the facts as short words. Tables of cases go
 * through these wrappers, as do random, long and endless inputs. The tests of stepping back hold a
 * splitter themselves, since there the order of the calls is what matters.
 */
#include "recordio/line_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/string_channel.h"

namespace recordio {
namespace {

using testing_support::StringBytes;

// What `describe` makes of each line of `bytes`, read `step` bytes at a time.
template <typename Describe>
std::vector<std::string> each_line(const std::string& bytes, size_t step, const Describe& describe) {
  StringBytes source(bytes, step);
  LineSplitter lines(source);
  std::vector<std::string> out;
  // The loop stops at an outcome other than ok, be it the end of the file or a failure, so a
  // failed read would show as missing lines.
  std::string_view line;
  while (lines.next_line(line).ok()) out.push_back(describe(line, lines.facts()));
  return out;
}

std::vector<std::string> split(const std::string& bytes, size_t step) {
  // Copies the text, so the result does not depend on how long the splitter keeps the bytes behind
  // the view.
  return each_line(bytes, step, [](std::string_view line, const LineFacts&) { return std::string(line); });
}

TEST(LineSplitter, LineEndsTabsAndByteOrderMark) {
  using L = std::vector<std::string>;
  struct Case {
    const char* name;
    // A string built from a plain literal stops at its first zero byte, so the case holding one
    // gives its length: 5 for a, 0x1a, 0, b and the line feed, and 4 for the line expected.
    std::string bytes;
    // Tabs come out as blanks up to the next multiple of 8: in "ab\tc\t\td" the c lands at column
    // 8 and the d at 24, counted from 0, which leaves 15 blanks between them.
    L lines;
  } cases[] = {
      {"line feeds", "a\nb\n", L{"a", "b"}},
      {"CR LF", "a\r\nb\r\n", L{"a", "b"}},
      {"CR CR LF", "a\r\r\nb\r\r\n", L{"a", "b"}},
      {"CR alone", "a\rb\rc", L{"a", "b", "c"}},
      {"CR at the very end", "a\r", L{"a"}},
      {"mixed", "a\r\nb\nc\rd", L{"a", "b", "c", "d"}},
      {"no final line end", "a\nb", L{"a", "b"}},
      {"empty lines", "\n\na\n\n", L{"", "", "a", ""}},
      {"empty file", "", L{}},
      {"tab stops of 8", "ab\tc\t\td", L{"ab      c               d"}},
      {"tab at a stop", "12345678\tx", L{"12345678        x"}},
      {"byte-order mark", "\xEF\xBB\xBFhead\nx", L{"head", "x"}},
      {"byte-order mark alone", "\xEF\xBB\xBF", L{}},
      {"mark only at the start", "a\n\xEF\xBB\xBF", L{"a", "\xEF\xBB\xBF"}},
      {"other bytes kept", std::string("a\x1a\0b\n", 5), L{std::string("a\x1a\0b", 4)}},
  };
  for (const Case& c : cases) {
    // Reads of 1 and 2 bytes break up CR LF pairs and the three-byte mark; 1000 is longer than
    // each case and takes it in one read.
    for (size_t step : {size_t{1}, size_t{2}, size_t{3}, size_t{1000}}) {
      EXPECT_EQ(split(c.bytes, step), c.lines) << c.name << " in reads of " << step;
    }
  }
}

// Each line's place, its end and what else was seen of it, in a word each,
// the lines' words joined by blanks.
std::string facts_of(const std::string& bytes, size_t step) {
  std::string joined;
  for (const std::string& word : each_line(bytes, step, [](std::string_view, const LineFacts& f) {
         // Indexed by the value of f.end, so these words must stay in the order of its
         // enumerators.
         static constexpr const char* kEnds[] = {"none", "lf", "crlf", "cr"};
         std::string word = std::to_string(f.number) + ":" + kEnds[static_cast<int>(f.end)];
         if (f.tab) word += "+tab";
         const char* separator = "@";
         // A tab that begins at or past kTabColumnsSeen sets f.tab but no column here, so its line
         // reads "+tab" with no "@" after it.
         for (size_t c = 0; c < kTabColumnsSeen; ++c) {
           if (!f.tab_columns[c]) continue;
           word.append(separator).append(std::to_string(c));
           separator = ",";
         }
         return f.byte_order_mark ? word + "+bom" : word;
       }))
    joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

TEST(LineSplitter, WhatIsSeenOfEachLine) {
  // In "ab\tc\t\td" the tabs begin at 2, 9 and 16, because the first one has moved c to column 8.
  // The literal with the mark is closed before its "a", since a hex escape would take that letter
  // in as one more digit.
  const std::pair<std::string, std::string> cases[] = {
      {"a\nb\n", "1:lf 2:lf"},
      {"a\r\nb\r\r\n", "1:crlf 2:crlf"},  // CR CR LF as CR LF
      {"a\rb\rc", "1:cr 2:cr 3:none"},
      {"a\r\nb\nc\rd\n", "1:crlf 2:lf 3:cr 4:lf"},
      // Where each tab began, the tabs before it expanded; of the first
      // columns only.
      {"a\tb\nc\n", "1:lf+tab@1 2:lf"},
      {"x\ty", "1:none+tab@1"},
      {"ab\tc\t\td\r\n12345678\tx\n", "1:crlf+tab@2,9,16 2:lf+tab@8"},
      {std::string(kTabColumnsSeen, 'x') + "\ty\n\tz\n", "1:lf+tab 2:lf+tab@0"},
      {"\xEF\xBB\xBF"
       "a\nb\n",
       "1:lf+bom 2:lf"},                 // the mark on the first line only
      {"\n\r\n\r", "1:lf 2:crlf 3:cr"},  // empty lines count
  };
  for (const auto& [bytes, facts] : cases) {
    for (size_t step : {size_t{1}, size_t{2}, size_t{1000}})
      EXPECT_EQ(facts_of(bytes, step), facts) << "reads of " << step;
  }
}

TEST(LineSplitter, TheLineGivenAgainKeepsItsPlaceAndTheEndCountsNoLine) {
  StringBytes source("one\ntwo\n");
  LineSplitter lines(source);
  std::string_view line;
  ASSERT_TRUE(lines.next_line(line).ok());
  ASSERT_TRUE(lines.next_line(line).ok());
  lines.step_back();
  ASSERT_TRUE(lines.next_line(line).ok());
  EXPECT_EQ(lines.facts().number, 2u);
  EXPECT_EQ(lines.next_line(line).outcome, Outcome::end_of_file);
  EXPECT_EQ(lines.facts().number, 2u);
}

TEST(LineSplitter, LinesDoNotDependOnHowTheBytesArrive) {
  // Lines shown where they lie in the buffer and lines put together from
  // pieces must be the same lines.
  std::mt19937 random(20261218);
  // CR and LF stand here twice each, so about four characters in ten are line ends and they often
  // meet in runs.
  const std::string alphabet = "ab \r\n\t\r\n\x0b\x80";
  for (int trial = 0; trial < 2000; ++trial) {
    std::string bytes(random() % 200, ' ');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    // At most 199 bytes, so one read takes them whole; this result is what the smaller reads are
    // held against.
    const std::vector<std::string> whole = split(bytes, 1 << 16);
    for (size_t step : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{64}})
      ASSERT_EQ(split(bytes, step), whole) << "reads of " << step;
  }
}

TEST(LineSplitter, ALongLineIsReadWhole) {
  // Longer than two reads of 70000 bytes, so the line has to be put together from at least three,
  // and the last of them also brings the start of the next line.
  const std::string long_line(200000, 'x');
  EXPECT_EQ(split(long_line + "\nend", 70000), (std::vector<std::string>{long_line, "end"}));
}

TEST(LineSplitter, AnEndlessLineIsTakenWholeButKeptInPart) {
  const std::string endless(3 * kMaxLineKept, 'x');
  const std::vector<std::string> lines = split(endless + "\t\nnext", 1 << 16);
  ASSERT_EQ(lines.size(), 2u);
  // What lies beyond kMaxLineKept, the tab included, is dropped up to the line feed, so the next
  // line still begins in the right place.
  EXPECT_EQ(lines[0], std::string(kMaxLineKept, 'x'));
  EXPECT_EQ(lines[1], "next");
}

TEST(LineSplitter, StepBackGivesTheLastLineAgain) {
  StringBytes source("one\ntwo\nthree\n", 4);
  LineSplitter lines(source);
  std::string_view line;
  lines.step_back();  // nothing read yet: nothing to go back to
  ASSERT_TRUE(lines.next_line(line).ok());
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(lines.next_line(line).ok());
  lines.step_back();
  ASSERT_TRUE(lines.next_line(line).ok());
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(lines.next_line(line).ok());
  EXPECT_EQ(line, "three");
  EXPECT_EQ(lines.next_line(line).outcome, Outcome::end_of_file);
  // The end holds: asking once more gives the end of the file again.
  EXPECT_EQ(lines.next_line(line).outcome, Outcome::end_of_file);
}

}  // namespace
}  // namespace recordio

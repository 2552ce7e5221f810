#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recordio/record_reader.h"
#include "support/string_lines.h"

namespace recordio {
namespace {

using Lines = testing_support::StringLines;

TEST(FreeInteger, OneAnswer) {
  struct Case {
    std::vector<std::string> lines;
    Outcome outcome;
    int32_t value;  // the target starts at 99
  } cases[] = {
      {{"2"}, Outcome::completed, 2},
      {{"  2  "}, Outcome::completed, 2},
      {{"+2"}, Outcome::completed, 2},
      {{"-17"}, Outcome::completed, -17},
      {{"2 7"}, Outcome::completed, 2},
      {{"2,7"}, Outcome::completed, 2},
      {{"\t2"}, Outcome::completed, 2},
      {{"", "   ", "5"}, Outcome::completed, 5},  // blank lines are passed over
      {{"/"}, Outcome::completed, 99},
      {{","}, Outcome::completed, 99},
      {{" , 5"}, Outcome::completed, 99},
      {{"3*4"}, Outcome::completed, 4},
      {{"3*"}, Outcome::completed, 99},
      {{"2/"}, Outcome::completed, 2},
      {{"99999999999"}, Outcome::completed, 2147483647},
      {{"-99999999999"}, Outcome::completed, -2147483647 - 1},
      {{"2.0"}, Outcome::failure, 99},
      {{"two"}, Outcome::failure, 99},
      {{"+"}, Outcome::failure, 99},
      {{"0*3"}, Outcome::failure, 99},
      {{"x*3"}, Outcome::failure, 99},
      {{}, Outcome::end_of_file, 99},
      {{"", ""}, Outcome::end_of_file, 99},
  };
  for (const Case& c : cases) {
    Lines source(c.lines);
    int32_t value = 99;
    int32_t* targets[] = {&value};
    const std::string shown = c.lines.empty() ? "(none)" : c.lines.back();
    EXPECT_EQ(decode_free_integers(targets, source).outcome, c.outcome) << shown;
    EXPECT_EQ(value, c.value) << shown;
  }
}

TEST(FreeInteger, SeveralTargets) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<int32_t> values;  // the targets start at 0, 0, 0
  } cases[] = {
      {{"1 2 3"}, {1, 2, 3}}, {{"1,2,3"}, {1, 2, 3}},       {{"1 , 2 , 3"}, {1, 2, 3}},
      {{"1,,3"}, {1, 0, 3}},  {{",2", "9"}, {0, 2, 9}},  // a line end is not an empty value
      {{"2*5 6"}, {5, 5, 6}}, {{"1", "2", "3"}, {1, 2, 3}}, {{"1 2/ 3"}, {1, 2, 0}},
      {{"2* 7"}, {0, 0, 7}},  {{"4*8"}, {8, 8, 8}},
  };
  for (const Case& c : cases) {
    Lines source(c.lines);
    std::vector<int32_t> values(3, 0);
    int32_t* targets[] = {&values[0], &values[1], &values[2]};
    EXPECT_EQ(decode_free_integers(targets, source).outcome, Outcome::completed) << c.lines[0];
    EXPECT_EQ(values, c.values) << c.lines[0];
  }
}

TEST(FreeInteger, TheRestOfTheLineIsIgnored) {
  Lines source({"7 8 9", "10"});
  int32_t value = 0;
  int32_t* targets[] = {&value};
  ASSERT_EQ(decode_free_integers(targets, source).outcome, Outcome::completed);
  ASSERT_EQ(decode_free_integers(targets, source).outcome, Outcome::completed);
  EXPECT_EQ(value, 10);
}

}  // namespace
}  // namespace recordio

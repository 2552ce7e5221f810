// The command line of batch use: what each option sets, and what is refused.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace driver {
namespace {

CommandLine parse(std::vector<std::string_view> arguments) { return parse_command_line(arguments); }

TEST(CommandLine, TheOptionsAndWhatTheySet) {
  const CommandLine line = parse({"--kind", "crn", "-r", "--shift", "-12", "--report=separate", "--plot", "-v", "a.rwl",
                                  "--", "--b.rwl"});
  ASSERT_EQ(line.action, CommandLine::Action::run) << line.error;
  const BatchOptions& o = line.options;
  EXPECT_EQ(o.kind, decadal::SeriesKind::chronology);
  EXPECT_TRUE(o.reverse);
  EXPECT_EQ(o.years_from, YearsFrom::shift);
  EXPECT_EQ(o.years, -12);
  EXPECT_EQ(o.report, ReportPlace::separate);
  EXPECT_TRUE(o.plot);
  EXPECT_EQ(o.verbosity, Verbosity::verbose);
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.rwl", "--b.rwl"}));
}

TEST(CommandLine, Defaults) {
  const CommandLine line = parse({"--years", "t.txt", "a.rwl", "-"});
  ASSERT_EQ(line.action, CommandLine::Action::run) << line.error;
  EXPECT_FALSE(line.options.kind.has_value());
  EXPECT_FALSE(line.options.reverse);
  EXPECT_EQ(line.options.years_from, YearsFrom::table);
  EXPECT_EQ(line.options.years_table, "t.txt");
  EXPECT_EQ(line.options.report, ReportPlace::end);
  EXPECT_FALSE(line.options.plot);
  EXPECT_EQ(line.options.verbosity, Verbosity::normal);
  EXPECT_EQ(line.options.files, (std::vector<std::string>{"a.rwl", "-"}));
}

TEST(CommandLine, HelpAndVersionWinOverEverythingBeforeTheDoubleDash) {
  EXPECT_EQ(parse({"--bogus", "-h"}).action, CommandLine::Action::help);
  EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::help);
  EXPECT_EQ(parse({"-V"}).action, CommandLine::Action::version);
  EXPECT_EQ(parse({"--last-year", "1", "--", "--help"}).action, CommandLine::Action::run);
}

TEST(CommandLine, Refusals) {
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{}, "one of --last-year, --shift, --years and --date-against is needed"},
      {{"--years", "", "a"}, "--years needs the name of a table"},
      {{"--last-year", "2147483648", "a"}, "--last-year needs a whole number of years, not '2147483648'"},
      {{"--last-year", " 1", "a"}, "--last-year needs a whole number of years, not ' 1'"},
      {{"--shift", "+", "a"}, "--shift needs a whole number of years, not '+'"},
      {{"--years", "t", "--years", "u", "a"}, "give only one of --last-year, --shift and --years"},
      {{"-x", "--last-year", "1", "a"}, "unknown option '-x'"},
      {{"--verbose", "-q", "--last-year", "1", "a"}, "--quiet and --verbose exclude each other"},
      {{"--kind", "RRW", "--last-year", "1", "a"}, "--kind is rrw or crn, not 'RRW'"},
  };
  for (const auto& [arguments, error] : cases) {
    const CommandLine line = parse(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::usage_error) << error;
    EXPECT_EQ(line.error, error);
  }
}

TEST(CommandLine, YearsTakeASignAnd32Bits) {
  const std::vector<std::pair<std::string_view, int32_t>> cases = {
      {"2020", 2020}, {"+5", 5}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"0", 0}};
  for (const auto& [text, year] : cases) {
    int32_t read = 1;
    EXPECT_TRUE(parse_year(text, read)) << text;
    EXPECT_EQ(read, year);
  }
  int32_t unused = 0;
  for (std::string_view bad : {"", "-", "+", "1.5", "1e3", "12a", "--5", "+-5", "-+5", "++5", " 5", "5 ", "0x10", "2147483648"}) EXPECT_FALSE(parse_year(bad, unused)) << bad;
}

TEST(CommandLine, TheKindFollowsTheNameWithoutTheOption) {
  constexpr auto crn = decadal::SeriesKind::chronology;
  constexpr auto rrw = decadal::SeriesKind::measurement;
  const std::vector<std::pair<std::string_view, decadal::SeriesKind>> cases = {
      {"a.crn", crn}, {"A.CRN", crn}, {"dir/x.Crn", crn}, {".crn", crn},
      {"a.rwl", rrw}, {"crn", rrw},   {"a.crn.txt", rrw}, {"", rrw}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(kind_for_name(name), kind) << name;
}

}  // namespace
}  // namespace driver

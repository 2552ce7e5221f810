// The command line of batch use: what each option sets, and what is refused.
#include "driver/fronts/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "driver/base/file_kind.h"
#include "ringmend/year_text.h"

namespace driver {
namespace {

// Hands lists of arguments to parse_command_line and checks the CommandLine that comes back: its
// action, the options set, or the text of its error. Tests of accepted lines look at the options,
// mostly after asserting the action and showing the error if it is another one. Tests of refusals
// run through tables of arguments and compare the whole message, so a change of wording in the
// parser must be made here too. The last two tests call parse_year and kind_for_name directly,
// without a command line.
CommandLine parse(std::vector<std::string_view> arguments) { return parse_command_line(arguments); }

TEST(CommandLine, TheOptionsAndWhatTheySet) {
  // Covers the ways an argument can be written: a value as the next argument or after "=", a
  // negative number that must be taken as the value of --shift and not as an option, and "--",
  // after which "--b.rwl" is the name of a file.
  const CommandLine line =
      parse({"--kind", "crn", "-r", "--shift", "-12", "--report=separate", "--plot", "-v", "a.rwl", "--", "--b.rwl"});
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
  // A lone "-" is taken as a file and not refused as an option without a name.
  const CommandLine line = parse({"--years", "t.txt", "a.rwl", "-"});
  ASSERT_EQ(line.action, CommandLine::Action::run) << line.error;
  // The kind stays unset rather than taking a default, so that a kind left out can be told from
  // one that was given.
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
  // The unknown option comes first and would be a usage error by itself; the request for help
  // still wins.
  EXPECT_EQ(parse({"--bogus", "-h"}).action, CommandLine::Action::help);
  EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::help);
  EXPECT_EQ(parse({"-V"}).action, CommandLine::Action::version);
  // After the double dash "--help" is the name of the one file, so the line is an ordinary run.
  EXPECT_EQ(parse({"--last-year", "1", "--", "--help"}).action, CommandLine::Action::run);
}

TEST(CommandLine, DatingAndItsSettings) {
  const CommandLine line = parse({"--date-against", "m.crn", "--master-kind", "rrw", "--min-overlap", "30", "--min-t=4",
                                  "--min-margin", ".5", "--min-z", "6.25", "--kind", "crn", "--plot", "a.crn"});
  ASSERT_EQ(line.action, CommandLine::Action::run) << line.error;
  ASSERT_TRUE(line.options.dating.has_value());
  const DatingOptions& d = *line.options.dating;
  EXPECT_EQ(d.master, "m.crn");
  // The master is given as rrw and the files as crn, so a mix-up of the two options would show in
  // one of the two checks.
  EXPECT_EQ(d.master_kind, decadal::SeriesKind::measurement);
  EXPECT_EQ(d.settings.min_overlap, 30);
  // Exact comparison is sound for these thresholds: 4, 0.5 and 6.25 have exact binary forms. They
  // also cover a value after "=" and one without a digit before its point.
  EXPECT_EQ(d.settings.min_t, 4.0);
  EXPECT_EQ(d.settings.min_margin, 0.5);
  EXPECT_EQ(d.settings.min_z, 6.25);
  EXPECT_EQ(line.options.kind, decadal::SeriesKind::chronology);
  EXPECT_TRUE(line.options.plot);
  EXPECT_EQ(line.options.files, std::vector<std::string>{"a.crn"});

  const CommandLine plain = parse({"--date-against", "m.rwl", "a.rwl"});
  ASSERT_TRUE(plain.options.dating.has_value()) << plain.error;
  EXPECT_FALSE(plain.options.dating->master_kind.has_value());
  // Compared with a default-constructed DatingSettings and not with a number, so a new default
  // needs no change here.
  EXPECT_EQ(plain.options.dating->settings.min_overlap, dating::DatingSettings{}.min_overlap);
  // Dating is present when --date-against asks for it; a shift leaves the optional empty, and code
  // that reads the settings must test it first.
  EXPECT_FALSE(parse({"--shift", "1", "a.rwl"}).options.dating.has_value());
  EXPECT_EQ(parse({"--date-against", "m.rwl", "--min-gain", "2.5", "a.rwl"}).options.dating->min_gain, 2.5);
  EXPECT_EQ(plain.options.dating->settings.correlation, dating::Correlation::pearson);
  EXPECT_FALSE(plain.options.dating->tables);

  // The field's settings, to reproduce a figure, and the further files.
  const CommandLine field =
      parse({"--date-against", "m.rwl", "--correlation", "spearman", "--flag-p", "0.05", "--segment-length", "32",
             "--segment-step=8", "--tables", "--series-plot", "A 1", "a.rwl"});
  ASSERT_EQ(field.action, CommandLine::Action::run) << field.error;
  const DatingOptions& f = *field.options.dating;
  EXPECT_EQ(f.settings.correlation, dating::Correlation::spearman);
  // The value parsed must be the very double of the literal 0.05, so a parser that rounds in its
  // last bit would fail here.
  EXPECT_EQ(f.segments.p, 0.05);
  EXPECT_EQ(f.segments.length, 32);
  EXPECT_EQ(f.segments.step, 8);
  EXPECT_TRUE(f.tables);
  // The identifier keeps its space: it is one argument and is not split or trimmed.
  EXPECT_EQ(f.series_plot, "A 1");
}

// Unsaid, the run decides by its files whether the last years are known.
TEST(CommandLine, TheLastYearKnownOrFloating) {
  // The optional has three states: unset, true for --outer-year-known and false for --floating.
  // Testing its value without testing whether it is set would confuse the first with the last.
  EXPECT_FALSE(parse({"--date-against", "m.rwl", "a.rwl"}).options.dating->outer_year_known.has_value());
  // The option stands before --date-against here and after it in the next line: what needs dating
  // cannot be judged until all the arguments are read.
  EXPECT_EQ(parse({"--outer-year-known", "--date-against", "m.rwl", "a.rwl"}).options.dating->outer_year_known, true);
  EXPECT_EQ(parse({"--date-against", "a.rwl", "--floating", "a.rwl"}).options.dating->outer_year_known, false);
  // Repeating --floating is no conflict, unlike repeating --mend or --date-against, which is
  // refused.
  EXPECT_EQ(parse({"--floating", "--floating", "--date-against", "m", "a"}).options.dating->outer_year_known, false);
}

// Mends alone keep the years they leave; beside new years, both are taken.
TEST(CommandLine, Mending) {
  const CommandLine alone = parse({"--mend", "t.txt", "--log", "a.rwl"});
  ASSERT_EQ(alone.action, CommandLine::Action::run) << alone.error;
  EXPECT_EQ(alone.options.mends_table, "t.txt");
  // A mend without new years is run as a shift by 0, so the later steps have a source of years in
  // either case.
  EXPECT_EQ(alone.options.years_from, YearsFrom::shift);
  EXPECT_EQ(alone.options.years, 0);
  EXPECT_TRUE(alone.options.log);
  const CommandLine beside = parse({"--years", "y.txt", "--mend=t.txt", "a.rwl"});
  ASSERT_EQ(beside.action, CommandLine::Action::run) << beside.error;
  EXPECT_EQ(beside.options.years_from, YearsFrom::table);
  EXPECT_EQ(beside.options.mends_table, "t.txt");
}

TEST(CommandLine, Refusals) {
  // 400 nines exceed the largest double, about 1.8e308, so the number must be refused and not
  // become infinity. The string is declared before the table because a string_view in it points to
  // these characters.
  const std::string kHugeNumber(400, '9');
  // Many rows sit just outside a limit: 2147483648 is one more than a 32-bit year holds, 19 is one
  // below the least overlap, 2 one below the least segment length, and 0 and 0.5 are the ends that
  // --flag-p leaves out. Others show that numbers are plain decimals: "1e3", "inf", "." and a
  // leading space are refused.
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
      {{"--date-against", "m", "--shift", "1", "a"}, "--date-against excludes --shift"},
      {{"-r", "--date-against", "m", "a"}, "--date-against excludes --reverse"},
      {{"--date-against", "m", "--report=none", "a"}, "--date-against excludes --report"},
      {{"--min-t", "4", "--last-year", "1", "a"}, "--min-t needs --date-against"},
      {{"--date-against", "", "a"}, "--date-against needs the name of a master"},
      {{"--date-against", "m", "--date-against", "n", "a"}, "give only one --date-against"},
      {{"--date-against", "m", "--master-kind", "chronology", "a"}, "--master-kind is rrw or crn, not 'chronology'"},
      {{"--date-against", "m", "--min-overlap", "19", "a"},
       "--min-overlap needs a whole number of 20 or more, not '19': over fewer years in common a high t comes by chance"},
      {{"--date-against", "m", "--min-overlap", "50.0", "a"},
       "--min-overlap needs a whole number of 20 or more, not '50.0'"},
      {{"--date-against", "m", "--min-t", "-1", "a"}, "--min-t needs a number of 0 or more, not '-1'"},
      {{"--date-against", "m", "--min-z", "1e3", "a"}, "--min-z needs a number of 0 or more, not '1e3'"},
      {{"--date-against", "m", "--min-margin", "1.2.3", "a"}, "--min-margin needs a number of 0 or more, not '1.2.3'"},
      {{"--date-against", "m", "--min-margin", ".", "a"}, "--min-margin needs a number of 0 or more, not '.'"},
      {{"--date-against", "m", "--min-t", "inf", "a"}, "--min-t needs a number of 0 or more, not 'inf'"},
      {{"--date-against", "m", "--min-gain", "-2", "a"}, "--min-gain needs a number of 0 or more, not '-2'"},
      {{"--min-gain", "2", "--last-year", "1", "a"}, "--min-gain needs --date-against"},
      {{"--date-against", "m", "--floating", "--outer-year-known", "a"},
       "--outer-year-known and --floating exclude each other"},
      {{"--floating", "--last-year", "1", "a"}, "--floating needs --date-against"},
      {{"--mend", "", "a"}, "--mend needs the name of a table"},
      {{"--mend", "t", "--mend", "u", "a"}, "give only one --mend"},
      {{"--mend", "t", "--date-against", "m", "a"}, "--date-against excludes --mend"},
      {{"--mend", "t", "-r", "a"}, "--mend excludes --reverse: the years of its table are those of the file"},
      {{"--date-against", "m", "--log", "a"}, "--date-against excludes --log: dating changes no series"},
      {{"--date-against", "m", "--min-t", std::string_view(kHugeNumber), "a"},
       "--min-t needs a number of 0 or more, not '" + std::string(kHugeNumber) + "'"},
      {{"--date-against", "m", "--correlation", "kendall", "a"}, "--correlation is pearson or spearman, not 'kendall'"},
      {{"--date-against", "m", "--flag-p", "0.5", "a"}, "--flag-p needs a number above 0 and below 0.5, not '0.5'"},
      {{"--date-against", "m", "--flag-p", "0", "a"}, "--flag-p needs a number above 0 and below 0.5, not '0'"},
      {{"--date-against", "m", "--segment-length", "2", "a"},
       "--segment-length needs a whole number of 3 or more, not '2': r over fewer years has no test"},
      {{"--date-against", "m", "--segment-step", "0", "a"},
       "--segment-step needs a whole number of 1 or more, not '0'"},
      {{"--date-against", "m", "--series-plot", "", "a"}, "--series-plot needs the identifier of a series"},
      {{"--date-against", "m", "--series-plot", "A", "--series-plot", "B", "a"}, "give only one --series-plot"},
      {{"--tables", "--last-year", "1", "a"}, "--tables needs --date-against"},
      {{"--series-plot", "A", "--check", "a"}, "--check excludes dating"},
  };
  for (const auto& [arguments, error] : cases) {
    // The views in the line of arguments point to literals or to kHugeNumber, which outlive the
    // loop.
    const CommandLine line = parse(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::usage_error) << error;
    // The checks do not stop the test, so one run shows every message that differs.
    EXPECT_EQ(line.error, error);
  }
}

// Of several options that the run does not take, the one given first is named.
TEST(CommandLine, TheFirstOptionGivenThatTheRunDoesNotTakeIsNamed) {
  // Several rows hold the same options in another order, and the message changes with it: with
  // --mend, --min-gain before -r names --min-gain, and -r before --min-gain names --reverse.
  // Options that the run accepts, such as -v beside --check-table, are passed over. A parser that
  // checked its exclusions in a fixed order would fail one row of such a pair.
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"--min-z", "2", "--min-t", "4", "--shift", "1", "a"}, "--min-z needs --date-against"},
      {{"--mend", "t", "--min-gain", "2", "-r", "a"}, "--min-gain needs --date-against"},
      {{"--mend", "t", "-r", "--min-gain", "2", "a"},
       "--mend excludes --reverse: the years of its table are those of the file"},
      {{"--check", "--report", "none", "--shift", "1", "a"}, "--check excludes --report"},
      {{"--log", "-v", "--mend", "t", "--check-table", "f", "a"}, "--check excludes --log"},
      {{"--min-t", "4", "--plot", "--check", "a"}, "--check excludes dating"},
      {{"--log", "--date-against", "m", "--years", "t", "a"},
       "--date-against excludes --log: dating changes no series"},
      {{"--date-against", "m", "--years", "t", "--mend", "u", "a"}, "--date-against excludes --years"},
      {{"--date-against", "m", "--mend", "u", "--years", "t", "a"}, "--date-against excludes --mend"},
  };
  for (const auto& [arguments, error] : cases) {
    const CommandLine line = parse(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::usage_error) << error;
    EXPECT_EQ(line.error, error);
  }
}

TEST(CommandLine, YearsTakeASignAnd32Bits) {
  // Both ends of the 32-bit range are included. The lowest is the delicate one: its digits without
  // the sign, 2147483648, do not fit in an int32_t, so they cannot be read as one and negated
  // afterwards.
  const std::vector<std::pair<std::string_view, int32_t>> cases = {
      {"2020", 2020}, {"+5", 5}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"0", 0}};
  for (const auto& [text, year] : cases) {
    // Starts at 1, a year that no case expects, so the case "0" passes only if the function really
    // stores its result.
    int32_t read = 1;
    EXPECT_TRUE(ringmend::parse_year(text, read)) << text;
    EXPECT_EQ(read, year);
  }
  int32_t unused = 0;
  // One sign is allowed, but not two, nor a sign without digits. The whole text must be the
  // number: spaces, a point, an exponent or trailing letters refuse it.
  for (std::string_view bad :
       {"", "-", "+", "1.5", "1e3", "12a", "--5", "+-5", "-+5", "++5", " 5", "5 ", "0x10", "2147483648"})
    EXPECT_FALSE(ringmend::parse_year(bad, unused)) << bad;
}

TEST(CommandLine, TheKindFollowsTheNameWithoutTheOption) {
  constexpr auto crn = decadal::SeriesKind::chronology;
  constexpr auto rrw = decadal::SeriesKind::measurement;
  // The last extension decides, in upper or lower case, even when nothing stands before it, as in
  // ".crn". A name without the dot, one with a further extension and the empty name all fall back
  // to measurement.
  const std::vector<std::pair<std::string_view, decadal::SeriesKind>> cases = {{"a.crn", crn},     {"A.CRN", crn},
                                                                               {"dir/x.Crn", crn}, {".crn", crn},
                                                                               {"a.rwl", rrw},     {"crn", rrw},
                                                                               {"a.crn.txt", rrw}, {"", rrw}};
  for (const auto& [name, kind] : cases) EXPECT_EQ(kind_for_name(name), kind) << name;
}

}  // namespace
}  // namespace driver

// Batch use from the command line: the options, where the report goes, the
// errors a file or a table can meet, and the spans plot.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <system_error>

#ifdef __linux__
#include <sys/wait.h>
#endif

#include "e2e/program_run.h"
#include "support/text_helpers.h"

namespace e2e {
namespace {

// Two series in ten-year rows, each row opening with the identifier and the year of its first
// value. SER001 has nine values, 1993 to 2001, and ends with 999. SER002 has ten, 1990 to 1999, so
// its end marker -9999 stands alone in a row for 2000. The two markers also go with two units,
// which the means in the verbose output show. Changing a value or a year here changes the expected
// texts throughout the tests.
const std::string kSeries =
    "SER001  1993   101   102   103   104   105   106   107\r\n"
    "SER001  2000   108   109   999\r\n"
    "SER002  1990  1000  1100  1200  1300  1400  1500  1600  1700  1800  1900\r\n"
    "SER002  2000 -9999\r\n";
// The series part of the output for --last-year 2020, and its report.
const std::string kSeriesTo2020 =
    "SER001  2012   101   102   103   104   105   106   107   108\r\n"
    "SER001  2020   109   999\r\n"
    "SER002  2011  1000  1100  1200  1300  1400  1500  1600  1700  1800\r\n"
    "SER002  2020  1900 -9999\r\n";
// The numbers follow from the shifted series: together they cover 2011 to 2020, both are present
// from 2012 to 2020, and 9 years times 2 series give 18 values.
const std::string kReportTo2020 = report_lines(2011, 2020, 2, 2012, 2020, 9, 2, 18);

// Takes a path relative to the source folder that the build passes in as RINGMEND_SOURCE_DIR, so
// the tests can use files of the repository as input or as a reference.
std::string source_file(const std::string& path) {
  return testing_support::slurp(std::filesystem::path(RINGMEND_SOURCE_DIR) / path);
}

// The shifted series must be the same for each choice of --report; the choice decides whether the
// report follows them, goes to a file of its own or is left out.
TEST(Batch, ReportAtTheEndSeparateOrNone) {
  struct Case {
    std::string where;
    std::string output;
    bool report_file;
  };
  const Case cases[] = {
      {"end", kSeriesTo2020 + kReportTo2020, false},
      {"separate", kSeriesTo2020, true},
      {"none", kSeriesTo2020, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ScratchFolder folder;
    folder.write("s.rwl", kSeries);
    const RunResult run = folder.run_with_arguments({"--report", c.where, "--last-year", "2020", "s.rwl"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(folder.read("s.rwl_inc.txt"), c.output);
    // Compared with the flag rather than just expected to exist, so a report file that appears for
    // "end" or "none" fails as well.
    EXPECT_EQ(folder.exists("s.rwl_report.txt"), c.report_file);
    if (c.report_file) {
      EXPECT_EQ(folder.read("s.rwl_report.txt"), kReportTo2020);
    }
  }
}

// The runs share one folder, so the later ones also show that outputs left by an earlier run are
// replaced without a message.
TEST(Batch, WhatStandardOutputShows) {
  ScratchFolder folder;
  folder.write("s.rwl", kSeries);
  const std::string summary = "s.rwl: 2 series written to s.rwl_inc.txt\n";
  EXPECT_EQ(folder.run_with_arguments({"--last-year", "2020", "s.rwl"}).transcript, summary);
  EXPECT_EQ(folder.run_with_arguments({"-q", "--last-year", "2020", "s.rwl"}).transcript, "");
  // The verbose lines come before the summary, one per series: old span, number of values, mean,
  // new span. The values 101 to 109 average 105, shown as 1.050, because a series ending in 999
  // counts in hundredths; 1000 to 1900 average 1450, shown as 1.450, because -9999 goes with
  // thousandths.
  EXPECT_EQ(folder.run_with_arguments({"--verbose", "--last-year", "2020", "s.rwl"}).transcript,
            changed_series("SER001", 1993, 2001, 9, "1.050", 2012, 2020) +
                changed_series("SER002", 1990, 1999, 10, "1.450", 2011, 2020) + summary);
  EXPECT_EQ(folder.run_with_arguments({"--plot", "--report", "separate", "--last-year", "2020", "s.rwl"}).transcript,
            "s.rwl: 2 series written to s.rwl_inc.txt, report to s.rwl_report.txt, plot to s.rwl_spans.svg\n");
}

TEST(Batch, ShiftMovesEverySeriesAndTheKindFollowsTheName) {
  ScratchFolder folder;
  folder.write("s.rwl", kSeries);
  // Without --kind a name ending in .crn in any case is read as a chronology.
  folder.write("s.CRN", source_file("tests/e2e/cases/chronology_with_counts/in/c.crn"));
  // A shift moves each series by the same amount, unlike --last-year, which gives them a common
  // end. SER002 moves from 1990 to 1987, so its rows break anew at the decade: three values for
  // 1987 to 1989, then seven from 1990. Both series now share 1990 to 1996, and 7 years times 2
  // series give the 14 in the report.
  const RunResult run = folder.run_with_arguments({"--shift", "-3", "s.rwl", "s.CRN"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.read("s.rwl_inc.txt"),
            "SER001  1990   101   102   103   104   105   106   107   108   109   999\r\n"
            "SER002  1987  1000  1100  1200\r\n"
            "SER002  1990  1300  1400  1500  1600  1700  1800  1900 -9999\r\n" +
                report_lines(1987, 1998, 2, 1990, 1996, 7, 2, 14));
  // After the identifier and the year come ten pairs of a four-character value and a
  // three-character count. Eight pairs hold data, 1990 to 1997, and the last two are filled with
  // 9990 and a count of 0.
  EXPECT_EQ(folder.read("s.CRN_inc.txt"),
            "CHRON119901000 101200 11 900 121100 131300 14 800 151000 169989 179990  09990  0\r\n" +
                report_lines(1990, 1997, 1, 1990, 1997, 8, 1, 8));
}

// Status 2 is kept for a wrong command line; a file or table that fails gives 1. Scripts can tell
// the two apart, so the numbers must stay distinct.
TEST(Batch, UsageErrorsGiveAHintAndWriteNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Some rows guard a boundary: 20x0 must not be read as 20, 99999999999 does not fit a 32-bit
  // integer, and in the last row the option stands after the file name, where it is still
  // recognised but has no argument left to take.
  const Case cases[] = {
      {{"s.rwl"}, "one of --last-year, --shift, --years and --date-against is needed"},
      {{"--last-year", "2020"}, "no input file"},
      {{"--last-year", "20x0", "s.rwl"}, "--last-year needs a whole number of years, not '20x0'"},
      {{"--shift", "99999999999", "s.rwl"}, "--shift needs a whole number of years, not '99999999999'"},
      {{"--last-year", "2020", "--shift", "1", "s.rwl"}, "give only one of --last-year, --shift and --years"},
      {{"--kind", "xyz", "--last-year", "1", "s.rwl"}, "--kind is rrw or crn, not 'xyz'"},
      {{"--report", "later", "--last-year", "1", "s.rwl"}, "--report is end, separate or none, not 'later'"},
      {{"--last-year", "1", "--frobnicate", "s.rwl"}, "unknown option '--frobnicate'"},
      {{"--quiet", "--verbose", "--last-year", "1", "s.rwl"}, "--quiet and --verbose exclude each other"},
      {{"--plot=yes", "--last-year", "1", "s.rwl"}, "--plot takes no value"},
      {{"s.rwl", "--last-year"}, "--last-year needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchFolder folder;
    // The input exists and is valid, so the missing output checked below can be put down to the
    // command line alone.
    folder.write("s.rwl", kSeries);
    const RunResult run = folder.run_with_arguments(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.transcript, "");
    EXPECT_EQ(run.errors, "ringmend: " + c.message + "\nTry 'ringmend --help' for more information.\n");
    EXPECT_FALSE(folder.exists("s.rwl_inc.txt"));
  }
}

TEST(Batch, OutputsStandBesideTheInputAndAreNamedAfterItsWholeName) {
  // Blanks, a folder and more than 40 characters: the name is never cut.
  const std::string inputs[] = {"site/a b.rwl", "site/oak stand 3, north slope, cores of 2019.rwl"};
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "site");
    folder.write(input, kSeries);
    const RunResult run = folder.run_with_arguments({"--plot", "--report", "separate", "--last-year", "2020", input});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.transcript, input + ": 2 series written to " + input + "_inc.txt, report to " + input +
                                  "_report.txt, plot to " + input + "_spans.svg\n");
    EXPECT_EQ(folder.read(input + "_inc.txt"), kSeriesTo2020);
    EXPECT_EQ(folder.read(input + "_report.txt"), kReportTo2020);
    EXPECT_TRUE(folder.exists(input + "_spans.svg"));
    // Counts the entries of the folder: the input, the series, the report and the plot. A leftover
    // temporary file or an output under a second name would make it more than 4. The
    // default-constructed iterator is the end of the listing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "site"),
                            std::filesystem::directory_iterator()),
              4);
  }
}

TEST(Batch, OptionsTakeTheirValueAfterAnEqualsSignAndFilesMayFollowADoubleDash) {
  ScratchFolder folder;
  folder.write("-s.rwl", kSeries);
  // Without the double dash, -s.rwl would be taken for an option because of its leading dash.
  const RunResult run = folder.run_with_arguments({"--last-year=2020", "--report=none", "--", "-s.rwl"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.read("-s.rwl_inc.txt"), kSeriesTo2020);
}

TEST(Batch, AFailingFileDoesNotStopTheOthers) {
  ScratchFolder folder;
  folder.write("a.rwl", kSeries);
  // S1 is complete before the text lines start, yet t.rwl must give no output at all: a file whose
  // reading stops is not written in part.
  std::string stopping = "S1      1990   100   999\r\n";
  // The limit is 25 text lines, so the 26th is the one that stops the reading.
  for (int k = 0; k < 26; ++k) stopping += "a text line that is no data\r\n";
  folder.write("t.rwl", stopping + "S2      1990   100   999\r\n");
  folder.write("z.rwl", kSeries);
  std::filesystem::create_directory(folder.path() / "dir.rwl");
  const RunResult run =
      folder.run_with_arguments({"--last-year", "2020", "a.rwl", "missing.rwl", "t.rwl", "dir.rwl", "z.rwl"});
  // One failing file is enough for status 1, even though a.rwl and z.rwl are written. The errors
  // stand in the order of the arguments, and the transcript names just the files that succeeded.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "ringmend: missing.rwl: no such file\n"
            "ringmend: t.rwl: sbr trrw:  over 25 text lines\n"
            "ringmend: t.rwl: the reading stopped; t.rwl not written\n"
            "ringmend: dir.rwl: Is a directory\n");
  EXPECT_EQ(run.transcript,
            "a.rwl: 2 series written to a.rwl_inc.txt\n"
            "z.rwl: 2 series written to z.rwl_inc.txt\n");
  EXPECT_EQ(folder.read("a.rwl_inc.txt"), kSeriesTo2020 + kReportTo2020);
  EXPECT_EQ(folder.read("z.rwl_inc.txt"), kSeriesTo2020 + kReportTo2020);
  EXPECT_FALSE(folder.exists("t.rwl_inc.txt"));
  EXPECT_FALSE(folder.exists("missing.rwl_inc.txt"));
}

TEST(Batch, AFailureReportEndsOnlyItsFile) {
  ScratchFolder folder;
  folder.write("a.rwl", kSeries);
  std::filesystem::create_directory(folder.path() / "a.rwl_inc.txt");  // cannot be written
  folder.write("z.rwl", kSeries);
  // With -q the summaries go, but the errors must still be shown.
  const RunResult run = folder.run_with_arguments({"-q", "--last-year", "2020", "a.rwl", "z.rwl"});
  EXPECT_EQ(run.status, 1);
  // The system's own text comes from std::make_error_code, as its wording differs between
  // platforms; the lines around it are the program's and are compared literally. Each line carries
  // the name of the input, not of the output that failed to open.
  EXPECT_EQ(run.errors,
            "ringmend: a.rwl: ? System Error:\n"
            "ringmend: a.rwl: ? " +
                std::make_error_code(std::errc::is_a_directory).message() +
                "\n"
                "ringmend: a.rwl: ? OPEN(UNIT=15,...\n"
                "ringmend: a.rwl: a.rwl not written\n");
  EXPECT_EQ(folder.read("z.rwl_inc.txt"), kSeriesTo2020 + kReportTo2020);
}

TEST(Batch, MessagesOfTheReadingGoToStandardErrorUnderTheFileName) {
  ScratchFolder folder;
  folder.write("c.crn", source_file("tests/e2e/cases/chronology_block_scaled/in/c.crn"));
  folder.write("e.rwl", source_file("tests/e2e/inputs/cut_off_by_the_end.rwl"));
  const RunResult run = folder.run_with_arguments({"-q", "--last-year", "2000", "c.crn", "e.rwl"});
  // Scaling a series or dropping one that has no end marker is a message, not a failure, so the
  // status stays 0. Nothing reaches standard output because of -q.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, "");
  EXPECT_EQ(run.errors,
            "ringmend: c.crn: >> sbr trrw: series CHRBLK   max value      12.345 multiplied by  0.100000\n"
            "ringmend: e.rwl: >> sbr trrw:  no end marker, series CUT dropped\n");
}

// An output name that reaches the input file by a second name of it.
using SecondName = void (*)(const std::filesystem::path& input, const std::filesystem::path& name,
                            std::error_code& error);

void symbolic_link(const std::filesystem::path& input, const std::filesystem::path& name, std::error_code& error) {
  // The target is the bare file name, which the system resolves from the folder of the link. That
  // works because input and link stand in the same folder.
  std::filesystem::create_symlink(input.filename(), name, error);
}

void hard_link(const std::filesystem::path& input, const std::filesystem::path& name, std::error_code& error) {
  // A hard link is an equal second name of the same file, with no target to follow, so comparing
  // paths cannot reveal it; the identity of the files has to be compared.
  std::filesystem::create_hard_link(input, name, error);
}

TEST(Batch, AnOutputThatWouldOverwriteTheInputIsRefused) {
  struct Case {
    const char* link;
    SecondName make;
    std::string output;  // the output that is the input
  };
  const Case cases[] = {
      {"symbolic", symbolic_link, "a_spans.svg"},
      {"symbolic", symbolic_link, "a_inc.txt"},
      {"hard", hard_link, "a_report.txt"},
      {"hard", hard_link, "a_inc.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.link) + " link " + c.output);
    ScratchFolder folder;
    folder.write("a", kSeries);
    folder.write("b", kSeries);
    std::error_code error;
    c.make(folder.path() / "a", folder.path() / c.output, error);
    // Some file systems or accounts do not allow links. The case is then passed over with a
    // printed note, and the loop goes on to the others.
    if (error) {
      std::cout << "[   SKIP   ] no " << c.link << " links here: " << error.message() << "\n";
      continue;
    }
    const RunResult run =
        folder.run_with_arguments({"--plot", "--report", "separate", "--last-year", "2020", "a", "b"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "ringmend: a: output file " + c.output + " would overwrite the input file\n");
    // The linked output is the input itself, so unchanged content proves that it was neither
    // truncated nor written through the link.
    EXPECT_EQ(folder.read("a"), kSeries);
    for (const char* output : {"a_inc.txt", "a_report.txt", "a_spans.svg"}) {
      // One side is a std::string, so this compares the text and not the pointers. The linked name
      // is left out because it exists from the start.
      if (output != c.output) {
        EXPECT_FALSE(folder.exists(output)) << output;
      }
    }
    // The file after it is written all the same.
    EXPECT_EQ(folder.read("b_inc.txt"), kSeriesTo2020);
  }
}

TEST(Batch, AYearsTableWithAnUnknownIdentifier) {
  ScratchFolder folder;
  folder.write("s.rwl", kSeries);
  folder.write("years.txt", "# from the cross-dating\r\n\r\nSER002 , 1950\r\nNOSUCH 1800\r\n");
  const RunResult run = folder.run_with_arguments({"--years", "years.txt", "--report", "none", "s.rwl"});
  // An unknown identifier makes the status 1, but the series file is written all the same. The
  // year in the table is the last one of the series: ten values ending in 1950 put the start of
  // SER002 at 1941.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "ringmend: years.txt: line 4: no series named NOSUCH\n");
  // SER001 is not in the table: it keeps its years.
  EXPECT_EQ(folder.read("s.rwl_inc.txt"),
            "SER001  1993   101   102   103   104   105   106   107\r\n"
            "SER001  2000   108   109   999\r\n"
            "SER002  1941  1000  1100  1200  1300  1400  1500  1600  1700  1800\r\n"
            "SER002  1950  1900 -9999\r\n");
}

TEST(Batch, ATableThatDoesNotParseStopsBeforeAnyFile) {
  ScratchFolder folder;
  folder.write("s.rwl", kSeries);
  folder.write("years.txt", "SER001 1990\nSER002\nSER003 19x0\nSER001,2000\n");
  const RunResult run = folder.run_with_arguments({"--years", "years.txt", "s.rwl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "ringmend: years.txt: line 2: expected an identifier and a year\n"
            "ringmend: years.txt: line 3: not a year: 19x0\n"
            "ringmend: years.txt: line 4: SER001 is given already on line 1\n");
  EXPECT_FALSE(folder.exists("s.rwl_inc.txt"));
  EXPECT_EQ(folder.run_with_arguments({"--years", "none.txt", "s.rwl"}).errors, "ringmend: none.txt: no such file\n");
}

// Attribute values of the elements of class `cls`, in order.
std::vector<std::string> attributes(const std::string& svg, const std::string& cls, const std::string& name) {
  std::vector<std::string> found;
  // Matches from the opening of the tag up to its closing bracket, and only if class is the first
  // attribute. Both arguments enter the patterns unescaped, so they should be plain words.
  const std::regex element("<rect class=\"" + cls + "\"[^>]*");
  const std::regex attribute(name + "=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    std::smatch value;
    // The match object keeps iterators into the searched string, so the text needs a variable that
    // outlives it; a temporary would not do. Elements without the attribute add nothing to the
    // result.
    const std::string text = it->str();
    if (std::regex_search(text, value, attribute)) found.push_back(value[1]);
  }
  return found;
}

TEST(Batch, ThePlotHasABarPerSeriesAndTheIntervalOfTheReport) {
  ScratchFolder folder;
  folder.write("site.rwl", source_file("examples/site.rwl"));
  const RunResult run = folder.run_with_arguments({"--plot", "--last-year", "2020", "site.rwl"});
  EXPECT_EQ(run.status, 0);
  const std::string svg = folder.read("site.rwl_spans.svg");
  // The extra parentheses keep the commas of the braced list from being read as separate macro
  // arguments.
  EXPECT_EQ(attributes(svg, "bar", "data-id"), (std::vector<std::string>{"EXS01A", "EXS01B", "EXS02A", "EXS03A"}));
  EXPECT_EQ(attributes(svg, "bar", "data-last"), (std::vector<std::string>(4, "2020")));
  EXPECT_EQ(attributes(svg, "old", "x").size(), 4u);
  // The report of the same run says 1907 to 2020.
  EXPECT_NE(folder.read("site.rwl_inc.txt").find("   **  Optimum common interval:  1907 to 2020\r\n"),
            std::string::npos);
  // Plot and report must agree on the interval, so the same two years are checked in both outputs.
  EXPECT_EQ(attributes(svg, "interval", "data-first"), std::vector<std::string>{"1907"});
  EXPECT_EQ(attributes(svg, "interval", "data-last"), std::vector<std::string>{"2020"});
  EXPECT_EQ(svg.find("<script"), std::string::npos);
}

#ifdef __linux__
// As command-line tools do, a standard output that takes nothing fails the run.
TEST(Batch, StandardOutputOnAFullDevice) {
  ScratchFolder folder;
  folder.write("s.rwl", kSeries);
  // Writing to /dev/full fails with "no space left", which makes the error repeatable without
  // filling a disk. The shell is needed for the redirections, and after the cd errors.txt lands in
  // the scratch folder.
  const std::string command = "cd '" + folder.path().string() +
                              "' && '" RINGMEND_PROGRAM "' --shift 5 s.rwl > /dev/full 2> errors.txt";
  const int raw = std::system(command.c_str());
  // The exit status can be read from the raw value only if the program ended normally, hence an
  // assertion that stops the test here.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(folder.read("errors.txt"), "ringmend: standard output: No space left on device\n");
  // The failure concerns the summary alone; the series file is still there.
  EXPECT_TRUE(folder.exists("s.rwl_inc.txt"));
}
#endif

TEST(Batch, HelpAndVersion) {
  ScratchFolder folder;
  // A request for help wins over the invalid year before it: status 0 and the help text, not a
  // usage error.
  const RunResult help = folder.run_with_arguments({"--last-year", "x", "-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.transcript.starts_with("Usage: ringmend [OPTION]... --last-year YEAR FILE...\n"));
  EXPECT_EQ(folder.run_with_arguments({"--help"}).transcript, help.transcript);
  const RunResult version = folder.run_with_arguments({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version is the build's project version, the one the packages are named by.
  EXPECT_EQ(version.transcript, "ringmend " RINGMEND_VERSION "\n");
}

// The guide to batch use shows the help as an indented block after the line
// that names `ringmend --help`.
std::string help_in_guide() {
  std::istringstream guide(source_file("docs/batch.md"));
  std::string block;
  bool inside = false;
  for (std::string line; std::getline(guide, line);) {
    if (!inside) {
      // Both conditions are needed, so that a sentence merely mentioning the command does not
      // start the block. The line itself is not part of it.
      inside = line.find("`ringmend --help`") != std::string::npos && line.ends_with(":");
      continue;
    }
    if (line.empty()) {
      // Blank lines before the block are dropped and those inside it are kept, though they have no
      // indentation. Those after it are collected too, and removed by the loop at the end, which
      // leaves a single newline.
      if (!block.empty()) block += "\n";
      continue;
    }
    // The first line of text with less than four blanks of indentation ends the block. Deeper
    // indentation belongs to the help text and survives, as just four characters are cut.
    if (!line.starts_with("    ")) break;
    block += line.substr(4) + "\n";
  }
  while (block.ends_with("\n\n")) block.pop_back();
  return block;
}

TEST(Batch, TheHelpInTheGuideIsTheProgramsHelp) {
  ScratchFolder folder;
  const std::string guide = help_in_guide();
  // An empty result means that the introducing line or the block was not found in the guide;
  // stopping here tells that apart from a help text that differs.
  ASSERT_FALSE(guide.empty());
  EXPECT_EQ(guide, folder.run_with_arguments({"--help"}).transcript);
}

}  // namespace
}  // namespace e2e

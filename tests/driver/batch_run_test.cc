// Batch runs in the test process, on a file system in memory: every file, the
// years table among them, is reached through the file system the run is
// given, and a file that the system fails ends alone, with its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/fronts/batch_command.h"
#include "support/memory_file_system.h"
#include "support/string_streams.h"

namespace driver {
namespace {

using testing_support::MemoryFileSystem;

const std::string kSeries =
    "SER001  1993   101   102   103   104   105   106   107\r\n"
    "SER001  2000   108   109   999\r\n";
const std::string kSeriesTo2020 =
    "SER001  2012   101   102   103   104   105   106   107   108\r\n"
    "SER001  2020   109   999\r\n";

struct BatchResult {
  int status = -1;
  std::string shown;     // standard output
  std::string messages;  // standard error
};

BatchResult run(MemoryFileSystem& files, const std::vector<std::string>& arguments,
                const std::optional<std::string>& output_failure = std::nullopt) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  BatchResult result;
  testing_support::StringStreams streams;
  if (output_failure) streams.out.fail_with(*output_failure);
  result.status = run_command_line(views, files, streams.streams());
  result.messages = streams.err.text();
  result.shown = streams.out.text();
  EXPECT_EQ(files.open_files(), 0) << "a file was left open";
  return result;
}

TEST(BatchRun, ReachesEveryFileThroughTheFileSystemItIsGiven) {
  // Names that are no files on disk: only the file system in memory has them.
  const std::string input = "in memory/oak stand 3, north slope, cores of 2019.rwl";
  MemoryFileSystem files;
  files.add_file(input, kSeries);
  files.add_file("in memory/years.txt", "SER001 2020\n");
  const BatchResult result =
      run(files, {"--years", "in memory/years.txt", "--report", "none", "--plot", "--quiet", input});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.messages, "");
  EXPECT_EQ(result.shown, "");
  EXPECT_EQ(files.contents(input + "_inc.txt"), kSeriesTo2020);
  EXPECT_TRUE(files.contents(input + "_spans.svg").starts_with("<?xml"));
  EXPECT_EQ(files.contents(input), kSeries);
  EXPECT_FALSE(std::filesystem::exists("in memory"));
}

struct Fault {
  const char* name;
  std::function<void(MemoryFileSystem&)> arrange;
  std::string messages;
  std::string input_after = kSeries;  // what the input holds after the run
};

// Whatever step fails, the file's outputs are written whole or not at all:
// the old output stays as it was, no new file is left, and the other file
// goes on.
TEST(BatchRun, AFileTheSystemFailsEndsAloneWithItsMessage) {
  const std::string report = "ringmend: a.rwl: ? System Error:\n";
  const std::string closing = "ringmend: a.rwl: a.rwl not written\n";
  const std::string not_written = "ringmend: a.rwl: a.rwl_inc.txt not written\n";
  const std::string read_only =
      "ringmend: a.rwl: ? I/O Error:\nringmend: a.rwl: ? File not open for write\nringmend: a.rwl: ? WRITE(UNIT=15,...\n";
  using Step = testing_support::ReplacementStep;
  const Fault faults[] = {
      // The channel holds an old file that cannot be written for reading only.
      {"the new output cannot be created",
       [](MemoryFileSystem& f) { f.fail_replacement("a.rwl_inc.txt", Step::create, "Permission denied"); },
       read_only + not_written.substr(0, not_written.size() - 1) + ": Permission denied\n" + closing},
      {"the old output may not be written",
       [](MemoryFileSystem& f) { f.refuse_writing("a.rwl_inc.txt", "Permission denied"); },
       read_only + not_written.substr(0, not_written.size() - 1) + ": Permission denied\n" + closing},
      {"no space for the output",
       [](MemoryFileSystem& f) { f.fail_replacement("a.rwl_inc.txt", Step::write, "No space left on device"); },
       report + "ringmend: a.rwl: ? No space left on device\nringmend: a.rwl: ? CLOSE(UNIT=15,...\n" + not_written +
           closing},
      {"the output's close fails",
       [](MemoryFileSystem& f) { f.fail_replacement("a.rwl_inc.txt", Step::close, "Input/output error"); },
       report + "ringmend: a.rwl: ? Input/output error\nringmend: a.rwl: ? CLOSE(UNIT=15,...\n" + not_written +
           closing},
      {"the output cannot take its name",
       [](MemoryFileSystem& f) { f.fail_replacement("a.rwl_inc.txt", Step::rename, "Permission denied"); },
       "ringmend: a.rwl: a.rwl_inc.txt not written: Permission denied\n" + closing},
      {"a read error in the input", [](MemoryFileSystem& f) { f.fail_read_after("a.rwl", 10); },
       report + "ringmend: a.rwl: ? Input/output error\nringmend: a.rwl: ? READ(UNIT=13,...\n" + not_written + closing},
      {"the input cut while it is read", [](MemoryFileSystem& f) { f.resize_after_reads("a.rwl", 1, 0); },
       report + "ringmend: a.rwl: ? the file shrank while it was read\nringmend: a.rwl: ? READ(UNIT=13,...\n" +
           not_written + closing,
       ""},
      {"the output is a link to the input", [](MemoryFileSystem& f) { f.add_link("a.rwl_inc.txt", "a.rwl"); },
       "ringmend: a.rwl: output file a.rwl_inc.txt would overwrite the input file\n"},
  };
  const std::string old_output = "an older output\r\n";
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    MemoryFileSystem files;
    files.add_file("a.rwl", kSeries);
    files.add_file("b.rwl", kSeries);
    files.add_file("a.rwl_inc.txt", old_output);
    fault.arrange(files);
    const BatchResult result = run(files, {"--last-year", "2020", "--report", "none", "a.rwl", "b.rwl"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.messages, fault.messages);
    EXPECT_EQ(result.shown, "b.rwl: 1 series written to b.rwl_inc.txt\n");
    EXPECT_EQ(files.contents("a.rwl"), fault.input_after);
    if (files.contents("a.rwl_inc.txt") != kSeries) {
      EXPECT_EQ(files.contents("a.rwl_inc.txt"), old_output);
    }
    EXPECT_EQ(files.contents("b.rwl_inc.txt"), kSeriesTo2020);
    EXPECT_TRUE(files.temporary_files().empty());
  }
}

// The tables and the master are read as the files are: one that another
// program cuts while it is read fails the run, and nothing is written.
TEST(BatchRun, ATableOrAMasterCutWhileItIsReadFailsTheRun) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string bytes;  // of cut.txt before the cut
  } runs[] = {
      {"the years table", {"--years", "cut.txt", "a.rwl"}, "SER001 2020\n"},
      {"the table of mends", {"--mend", "cut.txt", "--shift", "0", "a.rwl"}, "SER001 insert 1995\n"},
      {"the master", {"--date-against", "cut.txt", "a.rwl"}, kSeries},
  };
  const std::string report =
      "ringmend: cut.txt: ? System Error:\nringmend: cut.txt: ? the file shrank while it was read\n"
      "ringmend: cut.txt: ? READ(UNIT=13,...\n";
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    MemoryFileSystem files;
    files.add_file("a.rwl", kSeries);
    files.add_file("cut.txt", r.bytes);
    files.resize_after_reads("cut.txt", 1, 0);
    const BatchResult result = run(files, r.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.messages, report);
    EXPECT_EQ(result.shown, "");
    EXPECT_EQ(files.temporary_files(), std::vector<std::string>{});
    EXPECT_FALSE(files.has("a.rwl_inc.txt") || files.has("a.rwl_dates.txt"));
  }
}

// A file refused before all its series were read says that the tables were
// not applied to it; their lines that name its later series are not said to
// name none, and a line that names a series of no file still is.
TEST(BatchRun, TheLinesOfAFileNotReadThroughAreNotSaidToNameNoSeries) {
  const std::string two_series = "AAA     1200   101   102   999\r\nBBB     1200   103   104   999\r\n";
  std::string stopping = "AAA     1200   101   102   999\r\n";
  for (int k = 0; k < 26; ++k) stopping += "a line of text\r\n";
  stopping += "BBB     1200   103   104   999\r\n";
  const struct {
    const char* name;
    std::string input;
    std::vector<std::string> arguments;
    std::string messages;
    bool output_reaches_input = false;
  } cases[] = {
      {"a mend refused",
       two_series,
       {"--mend", "m.txt", "--years", "y.txt", "f.rwl", "g.rwl"},
       "ringmend: f.rwl: m.txt line 3: merge 1300: not a year of AAA, 1200 to 1201; m.txt and y.txt not applied to "
       "f.rwl; f.rwl not written\nringmend: f.rwl: f.rwl_inc.txt not written\n"
       "ringmend: m.txt: line 4: no series named NONE\nringmend: y.txt: line 3: no series named NONE\n"},
      {"a year no file can hold",
       two_series,
       {"--years", "late.txt", "f.rwl", "g.rwl"},
       "ringmend: f.rwl: f.rwl_inc.txt not written\nringmend: f.rwl: series AAA would be written with the year 10000, "
       "which no decadal file can hold; late.txt not applied to f.rwl; f.rwl not written\n"
       "ringmend: late.txt: line 3: no series named NONE\n"},
      {"an output that reaches the input",
       two_series,
       {"--years", "y.txt", "f.rwl", "g.rwl"},
       "ringmend: f.rwl: output file f.rwl_inc.txt would overwrite the input file; y.txt not applied to f.rwl\n"
       "ringmend: y.txt: line 3: no series named NONE\n",
       true},
      // What follows the stop is never read: any line may name a series of it.
      {"the reading stopped",
       stopping,
       {"--years", "y.txt", "f.rwl", "g.rwl"},
       "ringmend: f.rwl: sbr trrw:  over 25 text lines\nringmend: f.rwl: the reading stopped; y.txt not applied to "
       "f.rwl; f.rwl not written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.add_file("f.rwl", c.input);
    files.add_file("g.rwl", kSeries);
    files.add_file("m.txt", "AAA insert 1201\nBBB insert 1201\nAAA merge 1300\nNONE insert 1201\n");
    files.add_file("y.txt", "AAA 2000\nBBB 2000\nNONE 2000\nSER001 2020\n");
    files.add_file("late.txt", "AAA 9999\nBBB 2000\nNONE 2000\nSER001 2020\n");
    if (c.output_reaches_input) files.add_link("f.rwl_inc.txt", "f.rwl");
    std::vector<std::string> arguments = {"--report", "none", "-q"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const BatchResult result = run(files, arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.messages, c.messages);
    EXPECT_EQ(files.has("f.rwl_inc.txt"), c.output_reaches_input);
    EXPECT_EQ(files.contents("f.rwl"), c.input);
    EXPECT_TRUE(files.has("g.rwl_inc.txt"));
  }
}

// Standard output that cannot be written fails the run, as command-line tools
// do, whatever the files came to; the help and the version too.
TEST(BatchRun, StandardOutputThatFailsEndsWithStatus1) {
  const std::string said = "ringmend: standard output: No space left on device\n";
  MemoryFileSystem files;
  files.add_file("a.rwl", kSeries);
  BatchResult result = run(files, {"--last-year", "2020", "--report", "none", "a.rwl"}, "No space left on device");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.messages, said);
  EXPECT_EQ(files.contents("a.rwl_inc.txt"), kSeriesTo2020);
  for (const char* asked : {"--help", "--version"}) {
    result = run(files, {asked}, "No space left on device");
    EXPECT_EQ(result.status, 1) << asked;
    EXPECT_EQ(result.messages, said) << asked;
  }
  result = run(files, {"--shift"}, "No space left on device");
  EXPECT_EQ(result.status, 2) << "a usage error keeps its status";
}

}  // namespace
}  // namespace driver

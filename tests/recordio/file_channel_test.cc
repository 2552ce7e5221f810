// File channels on a file system in memory: how lines reach the file, and
// what each failure of the system comes to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "recordio/channels.h"
#include "support/memory_file_system.h"
#include "support/run_to_end.h"
#include "support/scratch_folder.h"
#include "support/string_terminal.h"

namespace recordio {
namespace {

using testing_support::MemoryFileSystem;
using testing_support::run_to_end;
using testing_support::StringTerminal;

// A reader that takes even a read error of the system back.
constexpr Branches kSystemFailureTaken{.end = true, .failure = true, .system_failure = true};

TEST(FileChannel, TheOutputGoesToTheFileInOneWriteABuffer) {
  struct Case {
    int lines;
    int writes;  // of 78 + 2 bytes each, 64 KiB a buffer
  } cases[] = {{0, 0}, {1, 1}, {820, 1}, {821, 2}, {2000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    MemoryFileSystem files;
    StringTerminal terminal;
    Channels channels(terminal, files);
    channels.open(15, "out.txt", OpenStatus::unknown);
    const std::string line(78, 'x');
    for (int k = 0; k < c.lines; ++k) channels.write(15, layout(text()), {Value(line)});
    channels.close(15);
    EXPECT_EQ(files.write_calls(), c.writes);
    // Counting writes alone would miss a lost or doubled buffer; the size shows that each line
    // arrived once.
    EXPECT_EQ(files.contents("out.txt").size(), size_t(80) * static_cast<size_t>(c.lines));
    EXPECT_EQ(files.open_files(), 0);
  }
}

TEST(FileChannel, AnExistingOutputKeepsItsBytesUntilTheFirstLine) {
  MemoryFileSystem files;
  files.add_file("kept.txt", "old contents\n");
  files.add_file("cut.txt", "a much longer old contents that must go\n");
  StringTerminal terminal;
  Channels channels(terminal, files);
  // Unit 15 serves both files in turn, so closing it must also free the number for the next open.
  channels.open(15, "kept.txt", OpenStatus::unknown);
  channels.close(15);
  channels.open(15, "cut.txt", OpenStatus::unknown);
  channels.write(15, layout("new"));
  channels.close(15);
  EXPECT_EQ(files.contents("kept.txt"), "old contents\n");
  EXPECT_EQ(files.contents("cut.txt"), "new\r\n");
}

TEST(FileChannel, NamesThatAreNoPlainFile) {
  MemoryFileSystem files;
  files.add_directory("folder");
  files.add_device("device");
  files.add_file("file", "x");
  files.refuse_open("locked", "Permission denied");
  files.add_file("locked", "x");
  StringTerminal terminal;
  Channels channels(terminal, files);
  EXPECT_FALSE(channels.exists("folder"));
  EXPECT_FALSE(channels.exists("device"));
  // The file is there but refuses to be opened, and exists answers false for it just as for a
  // missing one.
  EXPECT_FALSE(channels.exists("locked"));
  EXPECT_FALSE(channels.exists("missing"));
  EXPECT_TRUE(channels.exists(" file "));
  struct Case {
    const char* name;
    const char* report;
  } cases[] = {
      {"folder", "? System Error:\n? Is a directory\n? OPEN(UNIT=15,...\n"},
      {"device", "? System Error:\n? Not a regular file\n? OPEN(UNIT=15,...\n"},
      {"locked", "? System Error:\n? Permission denied\n? OPEN(UNIT=15,...\n"},
  };
  for (const Case& c : cases) {
    // Each refused open ends its run, so each gets a console and channels of its own, and the
    // transcript holds that one report.
    StringTerminal console;
    EXPECT_EQ(run_to_end([&] {
                Channels failing(console, files);
                failing.open(15, c.name, OpenStatus::unknown);
              }),
              kFailureStatus);
    EXPECT_EQ(console.transcript, c.report);
  }
}

TEST(FileChannel, AReadErrorIsAFailureOfTheRead) {
  MemoryFileSystem files;
  files.add_file("in.txt", "one\ntwo\nthree\n");
  // Six bytes are "one\ntw": the first line is whole and the second breaks off in the middle.
  files.fail_read_after("in.txt", 6);
  // With two bytes a read, even "one" has to be put together from several reads.
  files.limit_reads(2);
  StringTerminal terminal;
  Channels channels(terminal, files);
  channels.open(13, "in.txt", OpenStatus::old_file);
  std::string_view line;
  ASSERT_EQ(channels.read_line(13, line, kSystemFailureTaken), Outcome::completed);
  EXPECT_EQ(line, "one");
  // The "tw" already read must not come back as a short line.
  EXPECT_EQ(channels.read_line(13, line, kSystemFailureTaken), Outcome::failure);
  // The error is met again on a further read, and without system_failure it now ends the run.
  EXPECT_EQ(run_to_end([&] { channels.read_line(13, line, kEndBranch); }), kFailureStatus);
  EXPECT_EQ(terminal.transcript, "? System Error:\n? Input/output error\n? READ(UNIT=13,...\n");
  EXPECT_EQ(files.contents("in.txt"), "one\ntwo\nthree\n");
  // `channels` is still in scope here, so it was the end of the run that closed the file, not the
  // destructor.
  EXPECT_EQ(files.open_files(), 0);
}

// The lines of `name` read to the end, and what the console then shows.
struct Reading {
  std::vector<std::string> lines;
  std::string transcript;
};
Reading read_to_the_end(FileSystem& files, const std::string& name) {
  Reading reading;
  StringTerminal terminal;
  Channels channels(terminal, files);
  channels.open(13, name, OpenStatus::old_file);
  std::string_view line;
  try {
    while (channels.read_line(13, line, kEndBranch) == Outcome::completed) reading.lines.emplace_back(line);
  } catch (const RunEnd&) {
  }
  reading.transcript = terminal.transcript;
  return reading;
}

const std::string kShrank = "? System Error:\n? the file shrank while it was read\n? READ(UNIT=13,...\n";

// A file that another program cuts after the first read of it ends with the
// failure report, not early; one that grows is read to its new end.
TEST(FileChannel, AFileCutWhileItIsReadFailsAtItsEnd) {
  const std::string file = "one\ntwo\nthree\n";
  struct Case {
    const char* name;
    size_t bytes_after;  // read 4 bytes at a time
    std::vector<std::string> lines;
    std::string transcript;
  } cases[] = {
      {"cut to nothing", 0, {"one"}, kShrank},
      {"cut short of what was read", 2, {"one"}, kShrank},
      {"cut within a line", 6, {"one"}, kShrank},
      {"cut to a line end", 8, {"one", "two"}, kShrank},
      {"kept", file.size(), {"one", "two", "three"}, ""},
      {"grown", file.size() + 4, {"one", "two", "three", "more"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.add_file("in.txt", c.bytes_after > file.size() ? file + "more" : file);
    files.limit_reads(4);
    if (c.bytes_after <= file.size()) files.resize_after_reads("in.txt", 1, c.bytes_after);
    const Reading reading = read_to_the_end(files, "in.txt");
    EXPECT_EQ(reading.lines, c.lines);
    EXPECT_EQ(reading.transcript, c.transcript);
  }
}

// On the system's files, cut by another hand while the reader holds the file
// open: the lines in hand come, then the failure report.
TEST(FileChannel, ASystemFileCutWhileItIsReadEndsWithTheFailureReport) {
  testing_support::ScratchFolder folder;
  folder.write("in.txt", "one\ntwo\n");
  const auto files = make_system_file_system();
  StringTerminal terminal;
  Channels channels(terminal, *files);
  channels.open(13, folder.name("in.txt"), OpenStatus::old_file);
  std::string_view line;
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  std::filesystem::resize_file(folder.path() / "in.txt", 0);
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(run_to_end([&] { channels.read_line(13, line, kEndBranch); }), kFailureStatus);
  EXPECT_EQ(terminal.transcript, kShrank);
}

// A file that the system makes as it is read says it has no bytes: it is
// read to its end all the same.
TEST(FileChannel, AFileWithoutASizeIsReadToItsEnd) {
  const std::string name = "/proc/self/status";
  std::error_code error;
  if (std::filesystem::file_size(name, error) != 0 || error) GTEST_SKIP() << "no file of the system without a size";
  const auto files = make_system_file_system();
  const Reading reading = read_to_the_end(*files, name);
  EXPECT_FALSE(reading.lines.empty());
  EXPECT_EQ(reading.transcript, "");
}

}  // namespace
}  // namespace recordio

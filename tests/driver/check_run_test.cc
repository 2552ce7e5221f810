// Checking in the test process, on a file system in memory: a file the system
// fails is a finding that changes what is read, the table goes whole or not
// at all, and nothing else is ever written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/fronts/batch_command.h"
#include "support/memory_file_system.h"
#include "support/string_streams.h"

namespace driver {
namespace {

using testing_support::MemoryFileSystem;

// Runs the batch command with --check-table over two files of one series each, once for each row
// of a table of faults, and compares the exit status, both output streams and the files left
// behind. A row's arrange function disturbs a MemoryFileSystem that begins with the same three
// files, and its other fields say what must then be printed and written. No row touches b.rwl, so
// its line of output shows that the run goes on after a.rwl fails.
const std::string kSeries = "CHK001  2000   108   109   999\r\n";

TEST(CheckRun, WhatTheSystemFailsAndWhatIsWritten) {
  using Step = testing_support::ReplacementStep;
  struct Fault {
    const char* name;
    std::function<void(MemoryFileSystem&)> arrange;
    std::string unreadable;  // why a.rwl could not be read; empty when it was
    std::string messages;
    bool table_written;
  };
  const std::string table = "file\tline\tseries\tname\tsort\tmessage\n";
  const Fault faults[] = {
      {"none", [](MemoryFileSystem&) {}, "", "", true},
      // The failure report, its lines joined.
      {"a read error in the input", [](MemoryFileSystem& f) { f.fail_read_after("a.rwl", 10); },
       "? System Error:; ? Input/output error; ? READ(UNIT=13,...", "", true},
      {"the input cut while it is read",
       [](MemoryFileSystem& f) {
         // The series is 32 bytes long, so a limit of 10 keeps the first read from taking it whole
         // before the file is cut to 0.
         f.limit_reads(10);
         f.resize_after_reads("a.rwl", 1, 0);
       },
       "? System Error:; ? the file shrank while it was read; ? READ(UNIT=13,...", "", true},
      {"the input is a folder", [](MemoryFileSystem& f) { f.add_directory("a.rwl"); }, "Is a directory", "", true},
      {"the table cannot take its name",
       [](MemoryFileSystem& f) { f.fail_replacement("t.tsv", Step::rename, "Permission denied"); }, "",
       "ringmend: t.tsv: t.tsv not written: Permission denied\n", false},
      {"no space for the table",
       [](MemoryFileSystem& f) { f.fail_replacement("t.tsv", Step::write, "No space left on device"); }, "",
       "ringmend: t.tsv: t.tsv not written: No space left on device\n", false},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    MemoryFileSystem files;
    files.add_file("a.rwl", kSeries);
    files.add_file("b.rwl", kSeries);
    files.add_file("t.tsv", "an older table\n");
    // The faults come after the files are added, since they act on names already there: a.rwl
    // turns from a file into a folder.
    fault.arrange(files);
    const std::vector<std::string_view> arguments{"--check-table", "t.tsv", "a.rwl", "b.rwl"};
    testing_support::StringStreams streams;
    const int status = run_command_line(arguments, files, streams.streams());
    const bool read = fault.unreadable.empty();
    // An unreadable input gives 1 even when the table is written, and a table not written gives 1
    // even when both inputs were read.
    EXPECT_EQ(status, read && fault.table_written ? 0 : 1);
    const std::string shown_for_a = read ? "a.rwl: 1 series read, no findings\n"
                                         : "a.rwl: unreadable: " + fault.unreadable +
                                               "\na.rwl: 0 series read; changes the reading: unreadable 1\n";
    EXPECT_EQ(streams.out.text(), shown_for_a + "b.rwl: 1 series read, no findings\n");
    EXPECT_EQ(streams.err.text(), fault.messages);
    const std::string rows = read ? "" : "a.rwl\t\t\tunreadable\tchanges-reading\t" + fault.unreadable + "\n";
    // A new table replaces the older one whole: with nothing found it is the heading alone, and
    // after a failed write the older text must be intact.
    EXPECT_EQ(files.contents("t.tsv"), fault.table_written ? table + rows : "an older table\n");
    EXPECT_EQ(files.contents("b.rwl"), kSeries);
    EXPECT_FALSE(files.has("a.rwl_inc.txt") || files.has("b.rwl_inc.txt"));
    EXPECT_TRUE(files.temporary_files().empty());
    EXPECT_EQ(files.open_files(), 0);
  }
}

}  // namespace
}  // namespace driver

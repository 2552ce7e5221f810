// The record of changes (--log) from the command line, on a file system in
// memory: every mend and every move, each with the table's line it came
// from, and no record for a file refused.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "driver/region_run.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"

namespace driver {
namespace {

using namespace driver_testing;
using testing_support::measurement_text;
using testing_support::MemoryFileSystem;

TEST(ChangeLogRun, TheLogRecordsEveryChangeWithTheLineItCameFrom) {
  const std::string header = "identifier\tchange\tyear\told_first\told_last\tnew_first\tnew_last\ttable\tline\n";
  MemoryFileSystem files;
  files.add_file("f.rwl", measurement_text("A", 1200, std::vector<double>(20, 1.5)) +
                              measurement_text("B", 1200, std::vector<double>(20, 1.5)) +
                              measurement_text("C", 1200, std::vector<double>(20, 1.5)));
  files.add_file("m.txt", "A merge 1215\nB insert 1205\n# a note\nB insert 1210\n");
  files.add_file("y.txt", "B 1300\n");
  ASSERT_EQ(run(files, {"--mend", "m.txt", "--years", "y.txt", "--log", "-q", "f.rwl"}).status, 0);
  // Its lines end as every file the program writes.
  const auto crlf = [](const std::string& text) { return std::regex_replace(text, std::regex("\n"), "\r\n"); };
  EXPECT_EQ(files.contents("f.rwl_changes.tsv"), crlf(header + "A\tmerge\t1215\t1200\t1219\t1201\t1219\tm.txt\t1\n"
                                                               "B\tinsert\t1205\t1200\t1219\t1199\t1219\tm.txt\t2\n"
                                                               "B\tinsert\t1210\t1199\t1219\t1198\t1219\tm.txt\t4\n"
                                                               "B\tmoved\t\t1198\t1219\t1279\t1300\ty.txt\t1\n"));
  ASSERT_EQ(run(files, {"--last-year", "1219", "--log", "-q", "f.rwl"}).status, 0);
  EXPECT_EQ(files.contents("f.rwl_changes.tsv"), crlf(header));
  ASSERT_EQ(run(files, {"--shift", "-5", "--log", "-q", "f.rwl"}).status, 0);
  EXPECT_EQ(lines_of(files.contents("f.rwl_changes.tsv"))[1], "A\tmoved\t\t1200\t1219\t1195\t1214\t\t");
  // A file refused writes no record, and keeps the older one.
  files.add_file("bad.txt", "A merge 1200\n");
  const std::string older = files.contents("f.rwl_changes.tsv");
  ASSERT_EQ(run(files, {"--mend", "bad.txt", "--log", "-q", "f.rwl"}).status, 1);
  EXPECT_EQ(files.contents("f.rwl_changes.tsv"), older);
}

}  // namespace
}  // namespace driver

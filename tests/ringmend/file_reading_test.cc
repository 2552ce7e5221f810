// Reading a file into series, held against the program: every small file of
// the project's own (and every file of the corpus, when given) read and
// written back is the program's re-dating of it without a report, its bytes
// read from memory are the file read from its path, what the reading says is
// what the program says of the file, and its values in double, made whole
// again, are those of the file written; a reading that ends early says why,
// as the program does.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ringmend/program_run.h"
#include "ringmend/ringmend.h"

namespace ringmend {
namespace {

using ringmend_testing::archive_files;
using ringmend_testing::copied;
using ringmend_testing::run_program;
using testing_support::ScratchFolder;

void expect_same_series(const std::vector<Series>& a, const std::vector<Series>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].id, b[k].id);
    EXPECT_EQ(a[k].first_year, b[k].first_year);
    EXPECT_EQ(a[k].values, b[k].values);
    EXPECT_EQ(a[k].counts, b[k].counts);
    EXPECT_EQ(a[k].end_marker, b[k].end_marker);
    EXPECT_EQ(a[k].misreading, b[k].misreading);
  }
}

// The lines of standard error said under `name`, without it, sorted.
std::vector<std::string> said_under(const std::string& err, const std::string& name) {
  std::vector<std::string> said;
  std::istringstream lines(err);
  const std::string head = "ringmend: " + name + ": ";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(head, 0) == 0) said.push_back(line.substr(head.size()));
  }
  std::sort(said.begin(), said.end());
  return said;
}

TEST(FileReading, WrittenBackIsTheProgramsRedatingByNothing) {
  for (const auto& source : archive_files()) {
    SCOPED_TRACE(source.string());
    ScratchFolder folder;
    const std::string name = copied(folder, source);
    const ringmend_testing::ProgramRun run = run_program({"--shift", "0", "--report", "none", name});
    const FileReading read = read_file(name);
    const Written written = write_series(read.series, read.kind);
    EXPECT_EQ(run.status == 0, read.read_whole());
    if (read.read_whole()) {
      EXPECT_EQ(written.bytes, folder.read(testing_support::utf8_name(source.filename()) + "_inc.txt"));
      std::vector<std::string> said = read.said;
      said.insert(said.end(), written.said.begin(), written.said.end());
      std::sort(said.begin(), said.end());
      EXPECT_EQ(said, said_under(run.err, name));
    }
    expect_same_series(read_bytes(folder.read(testing_support::utf8_name(source.filename())), read.kind, name).series,
                       read.series);
    // The values in double, made whole again, are those of the file written
    // (which holds no series of no values).
    std::vector<Series> with_values;
    std::copy_if(read.series.begin(), read.series.end(), std::back_inserter(with_values),
                 [](const Series& s) { return !s.values.empty(); });
    const std::vector<Series> written_read = read_bytes(written.bytes, read.kind).series;
    ASSERT_EQ(written_read.size(), read.read_whole() ? with_values.size() : 0u);
    for (size_t k = 0; k < written_read.size(); ++k) {
      const Series& s = with_values[k];
      EXPECT_EQ(values_from_decimals(decimal_values(s, read.kind), read.kind, s.end_marker), written_read[k].values);
    }
  }
}

TEST(FileReading, AReadingThatEndsEarlySaysWhy) {
  struct Case {
    const char* what;
    std::string bytes;  // none: the file is a folder
    ReadEnd end;
    std::string problem;
  };
  std::string text_lines;
  for (int k = 0; k < 26; ++k) text_lines += "a header\n";
  std::string long_series;
  for (int year = 1990; year < 1990 + 501 * 10; year += 10) {
    long_series += "LONG    " + std::to_string(year) + std::string(10, ' ') +
                   "101   102   103   104   105   106   107" + "   108   109   110\n";
  }
  const Case cases[] = {
      {"no series", "a header\n", ReadEnd::read, "no series read"},
      {"over 25 text lines", text_lines + "A       2000   101   999\n", ReadEnd::stopped,
       "sbr trrw:  over 25 text lines"},
      {"over 5000 values", long_series, ReadEnd::stopped, "sbr trrw:  over 5000 values in series LONG"},
      {"a folder", "", ReadEnd::unreadable, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    if (c.bytes.empty()) {
      std::filesystem::create_directory(folder.path() / "f.rwl");
    } else {
      folder.write("f.rwl", c.bytes);
    }
    const FileReading read = read_file(folder.name("f.rwl"));
    EXPECT_EQ(read.end, c.end);
    EXPECT_EQ(read.problem(), c.problem);
    EXPECT_FALSE(read.read_whole());
  }
  EXPECT_EQ(read_file("no such.rwl").problem(), "no such file");
}

}  // namespace
}  // namespace ringmend

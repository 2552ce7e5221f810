// Checking files, held against the command line's --check: the findings of
// every small file of the project's own (and of the corpus, when given), of a
// missing file and of a folder are the rows of the program's table, in the
// same order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ringmend/program_run.h"
#include "ringmend/ringmend.h"

namespace ringmend {
namespace {

using ringmend_testing::archive_files;
using ringmend_testing::run_program;
using testing_support::ScratchFolder;

std::string cell(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string table_rows(const CheckedFile& file) {
  std::string rows;
  for (const Finding& f : file.findings) {
    rows += cell(file.name) + "\t" + (f.line != 0 ? std::to_string(f.line) : "") + "\t" + cell(f.series) + "\t" +
            f.name + "\t" + std::string(f.sort()) + "\t" + cell(f.message) + "\n";
  }
  return rows;
}

TEST(FileCheck, TheFindingsAreThoseOfTheProgramsCheck) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "a folder.rwl");
  std::vector<std::string> files;
  for (const auto& path : archive_files()) files.push_back(testing_support::utf8_name(path));
  files.push_back(folder.name("missing.rwl"));
  files.push_back(folder.name("a folder.rwl"));
  std::vector<std::string> arguments{"--check", "--check-table", folder.name("t.tsv")};
  arguments.insert(arguments.end(), files.begin(), files.end());
  run_program(arguments);
  std::string table = "file\tline\tseries\tname\tsort\tmessage\n";
  for (const std::string& file : files) table += table_rows(check_file(file));
  EXPECT_EQ(table, folder.read("t.tsv"));
  const CheckedFile missing = check_file(folder.name("missing.rwl"));
  EXPECT_TRUE(missing.changes_reading());
  EXPECT_EQ(missing.series, 0);
}

}  // namespace
}  // namespace ringmend

// The standard terminal reads its answers from standard input, here a file.
#include "recordio/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/scratch_folder.h"

namespace recordio {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMebibyte = size_t{1} << 20;

TEST(StandardTerminal, ALongAnswerKeepsItsStartAndTheAnswerAfterItsBlanks) {
  const testing_support::ScratchFolder folder("console");
  const fs::path typed = folder.path() / "typed.txt";
  {
    std::ofstream out(typed, std::ios::binary);
    out << std::string(3 * kMebibyte, ' ') << "42" << std::string(3 * kMebibyte, 'x')
        << "\n"                                          // blanks, then the answer
        << std::string(kMebibyte / 2, '\t') << " \r7\n"  // a short run is kept whole
        << "last";                                       // no line end
  }
  ASSERT_NE(std::freopen(typed.string().c_str(), "rb", stdin), nullptr);
  const std::unique_ptr<Terminal> terminal = make_standard_terminal();
  std::string line;

  ASSERT_TRUE(terminal->read_line(line));
  // A mebibyte of the blanks, then a mebibyte from the answer on.
  ASSERT_EQ(line.size(), 2 * kMebibyte);
  EXPECT_EQ(line.find_first_not_of(' '), kMebibyte);
  EXPECT_EQ(line.substr(kMebibyte, 4), "42xx");

  ASSERT_TRUE(terminal->read_line(line));
  EXPECT_EQ(line, std::string(kMebibyte / 2, '\t') + " \r7");

  ASSERT_TRUE(terminal->read_line(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(terminal->read_line(line));
  std::fclose(stdin);
}

}  // namespace
}  // namespace recordio

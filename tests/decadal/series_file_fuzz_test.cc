// The fuzz entry for whole input files, run in both modes on hostile inputs,
// on the project's own files and on a folder of real files when one is given,
// so that the ordinary build covers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace decadal {
namespace {

using namespace std::string_literals;

int run_both_modes(const std::string& file) {
  for (const char mode : {'m', 'i'}) {
    const std::string input = mode + file;
    if (LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()) != 0) return 1;
  }
  return 0;
}

TEST(SeriesFileFuzzEntry, HostileInputsRunCleanly) {
  std::string long_series = "LONG    1990";
  for (int k = 0; k < 6000; ++k) long_series += "   100";
  const std::string inputs[] = {
      "",
      std::string(100000, '\n'),
      std::string(100000, '\r'),
      "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s,
      "X       2147483647  1  2  3  4  5  6  7  8  9 10 11 12\n",
      "X      -2147483648     1     2   999\n",
      "X       99999999999999999999   999\n",
      long_series + "\n",
      std::string(1 << 20, 'x'),
      std::string(79, ' ') + "#\nn        3         1  (F8.3)\n1\n2\n3\n",
      std::string(79, ' ') + "#\nn     6000         1  (F8.3)\n",
      "ITAL001846 979 11 1010 12\nITAL001850 9990  0 \t\t\t\t\t\t\t\t\t\t\t\t\n",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.substr(0, 40));
    EXPECT_EQ(run_both_modes(input), 0);
  }
}

// Runs every file of `folder` through the entry; gives the number of files.
int run_every_file(const std::filesystem::path& folder) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(run_both_modes(bytes.str()), 0) << entry.path().filename();
    ++files;
  }
  return files;
}

TEST(SeriesFileFuzzEntry, TheProjectsOwnFilesRunCleanly) { EXPECT_GT(run_every_file(RINGMEND_FIXTURE_DIR), 0); }

TEST(SeriesFileFuzzEntry, EveryFileOfTheGivenCorpusRunsCleanly) {
  const std::filesystem::path corpus(RINGMEND_CORPUS_DIR);
  if (corpus.empty()) GTEST_SKIP() << "no corpus folder given (RINGMEND_CORPUS_DIR)";
  EXPECT_GT(run_every_file(corpus), 0);
}

}  // namespace
}  // namespace decadal

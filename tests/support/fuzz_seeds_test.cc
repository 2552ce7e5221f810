// Runs a fuzz entry over its seeds, so that the ordinary build keeps every
// seed, and every input that once showed a fault, passing. Built into the
// test program of each part that holds a fuzz entry, with the entry's name in
// RINGMEND_FUZZ_TARGET and a test suite name of its own in RINGMEND_SEEDS_SUITE.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(RINGMEND_SEEDS_SUITE, EverySeedRunsCleanly) {
  const std::filesystem::path seeds = std::filesystem::path(RINGMEND_SEEDS_DIR) / RINGMEND_FUZZ_TARGET;
  ASSERT_TRUE(std::filesystem::is_directory(seeds)) << seeds;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string input = bytes.str();
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
    ++count;
  }
  EXPECT_GT(count, 0) << "no seeds in " << seeds;
}

}  // namespace

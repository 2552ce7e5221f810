// The system's text for a failure code: the C library's own text, and the
// same on many threads at once.
#include "recordio/system_message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace recordio {
namespace {

std::string message_for(int code) {
  clear_system_error();
  errno = code;
  return system_error_message();
}

TEST(SystemMessage, TheLibrarysTextOnEveryThread) {
  const std::vector<int> codes{ENOENT, EACCES, ENOSPC, EEXIST, EISDIR, ENAMETOOLONG, 9999};
  std::vector<std::string> expected;
  for (int code : codes) expected.push_back(message_for(code));
  EXPECT_EQ(expected[0], std::strerror(ENOENT));
  EXPECT_EQ(message_for(0), "Input/output error");
  for (const std::string& text : expected) EXPECT_FALSE(text.empty());

  std::atomic<int> differing{0};
  std::vector<std::thread> threads;
  for (int k = 0; k < 8; ++k) {
    threads.emplace_back([&, k] {
      for (int round = 0; round < 2000; ++round) {
        const size_t at = static_cast<size_t>(round + k) % codes.size();
        if (message_for(codes[at]) != expected[at]) ++differing;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(differing.load(), 0);
}

// The texts the file operations give for failures of their own finding are
// those of the C++ library for the same conditions.
TEST(SystemMessage, ErrorNumbersReadAsTheirConditions) {
  for (const std::errc code : {std::errc::is_a_directory, std::errc::bad_file_descriptor, std::errc::filename_too_long,
                               std::errc::too_many_files_open, std::errc::invalid_argument}) {
    EXPECT_EQ(error_number_text(static_cast<int>(code)), std::make_error_code(code).message());
  }
}

}  // namespace
}  // namespace recordio

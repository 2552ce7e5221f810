// An interrupt in the middle of a batch run: the new output goes, the old
// one stays as it was, standard error names what was not written, and the
// program ends as the signal ends it. The same in the middle of a dating,
// which has begun none of its files.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "dating/region_file.h"
#include "e2e/program_run.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// 50000 measurement series of 100 values each: a run long enough to be
// caught in the middle. No value is 999, the end marker, which would have
// the reader speak of values after it: where the interrupt comes may vary.
std::string big_file() {
  std::string file;
  file.reserve(50000 * 11 * 80);
  char line[96];
  for (int s = 1; s <= 50000; ++s) {
    for (int decade = 0; decade <= 10; ++decade) {
      std::snprintf(line, sizeof line, "S%07d%4d", s, 1900 + 10 * decade);
      file += line;
      for (int k = 0; k < (decade < 10 ? 10 : 1); ++k) {
        std::snprintf(line, sizeof line, "%6d", decade < 10 ? 100 + (s + k) % 800 : 999);
        file += line;
      }
      file += "\r\n";
    }
  }
  return file;
}

// Starts the program in `folder` on its arguments, standard error to
// errors.txt; gives its process.
pid_t start(const ScratchFolder& folder, const char* const* arguments) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.path().c_str()) != 0) _exit(127);
    const int errors = open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(errors, 2);
    dup2(nothing, 1);
    execv(RINGMEND_PROGRAM, const_cast<char* const*>(arguments));
    _exit(127);
  }
  return child;
}

// Waits until a file that was not there before holds at least `bytes`.
bool new_file_grows_to(const ScratchFolder& folder, const std::set<std::string>& before, uintmax_t bytes) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < give_up) {
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      std::error_code error;
      const uintmax_t size = entry.file_size(error);
      if (!before.count(entry.path().filename().string()) && !error && size >= bytes) return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

TEST(Interrupt, TheNewOutputGoesAndTheOldOneStays) {
  const std::string input = big_file();
  const std::string old_output = "an older output\r\n";
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    ScratchFolder folder;
    folder.write("big.rwl", input);
    folder.write("big.rwl_inc.txt", old_output);
    folder.write("errors.txt", "");
    const std::set<std::string> before = {"big.rwl", "big.rwl_inc.txt", "errors.txt"};
    const char* const arguments[] = {RINGMEND_PROGRAM, "--shift", "5", "big.rwl", nullptr};
    const pid_t child = start(folder, arguments);
    ASSERT_GT(child, 0);
    // The first output buffer, 64 KiB, has reached the new file.
    const bool caught = new_file_grows_to(folder, before, 65536);
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(caught) << "no new output file grew";
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended with status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(folder.read("errors.txt"), "ringmend: big.rwl: big.rwl_inc.txt not written\n");
    EXPECT_EQ(folder.read("big.rwl_inc.txt"), old_output);
    EXPECT_EQ(folder.read("big.rwl"), input);
    std::set<std::string> after;
    for (const auto& entry : fs::directory_iterator(folder.path())) after.insert(entry.path().filename().string());
    EXPECT_EQ(after, before) << "a new file was left";
  }
}

// How far `process` has read into `file`, from the position of the
// descriptor it holds open on it, as Linux shows it; none while it holds
// none. The process's count of all it has read would not do: a program
// built with a sanitizer reads much at its start before it reads its input.
std::optional<uint64_t> read_position(pid_t process, const fs::path& file) {
  const fs::path descriptors = "/proc/" + std::to_string(process) + "/fd";
  std::error_code error;
  for (fs::directory_iterator entry(descriptors, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    std::error_code gone;  // a descriptor closed since it was listed
    if (fs::read_symlink(entry->path(), gone) != file) continue;
    std::ifstream info("/proc/" + std::to_string(process) + "/fdinfo/" + entry->path().filename().string());
    for (std::string field; info >> field;) {
      uint64_t value = 0;
      if (field == "pos:" && info >> value) return value;
    }
  }
  return std::nullopt;
}

// Waits until `process` has read more than `bytes` of `file`.
bool has_read_more_than(pid_t process, const fs::path& file, uint64_t bytes) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < give_up) {
    const std::optional<uint64_t> read = read_position(process, file);
    if (read && *read > bytes) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

TEST(Interrupt, ADatingNamesEveryFileItHadNotWritten) {
  if (!fs::is_directory("/proc/self/fdinfo")) GTEST_SKIP() << "no view of how far a process has read a file";
  const std::string master = dating_testing::region_trees_file();
  const std::string input = big_file();
  const std::string old_output = "an older output\r\n";
  const std::string outputs[] = {"big.rwl_dates.txt", "big.rwl_dating.txt", "big.rwl_spans.svg"};
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    ScratchFolder folder;
    folder.write("trees.rwl", master);
    folder.write("big.rwl", input);
    for (const std::string& output : outputs) folder.write(output, old_output);
    folder.write("errors.txt", "");
    std::set<std::string> before = {"trees.rwl", "big.rwl", "errors.txt"};
    before.insert(std::begin(outputs), std::end(outputs));
    const char* const arguments[] = {RINGMEND_PROGRAM, "--date-against", "trees.rwl", "--plot", "big.rwl", nullptr};
    const pid_t child = start(folder, arguments);
    ASSERT_GT(child, 0);
    // The master is read, and the first piece of the file: its series are being dated.
    const bool caught = has_read_more_than(child, fs::canonical(folder.path() / "big.rwl"), 65536);
    int status = 0;
    const bool ended_first = waitpid(child, &status, WNOHANG) == child;
    if (!ended_first) {
      kill(child, signal);
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(caught) << "the file was not read";
    ASSERT_FALSE(ended_first) << "the dating ended before the interrupt";
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended with status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(folder.read("errors.txt"),
              "ringmend: big.rwl: big.rwl_dates.txt not written\n"
              "ringmend: big.rwl: big.rwl_dating.txt not written\n"
              "ringmend: big.rwl: big.rwl_spans.svg not written\n");
    for (const std::string& output : outputs) EXPECT_EQ(folder.read(output), old_output) << output;
    std::set<std::string> after;
    for (const auto& entry : fs::directory_iterator(folder.path())) after.insert(entry.path().filename().string());
    EXPECT_EQ(after, before) << "a new file was left";
  }
}

}  // namespace
}  // namespace e2e
#endif

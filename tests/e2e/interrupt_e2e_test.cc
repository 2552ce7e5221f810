// An interrupt in the middle of a batch run: the new outputs go, the old
// ones stay as they were, standard error names every output that was not
// written, and the program ends as the signal ends it. The same in the
// middle of a dating, which has begun none of its files, and of a check,
// which has not begun its table.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dating/region_file.h"
#include "e2e/program_run.h"
#include "e2e/started_program.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// 50000 series: a run long enough to be caught in the middle.
const std::string& big_file() {
  static const std::string file = many_series(50000);
  return file;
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

// What is there before the run: the inputs, an older file of each output,
// and the file standard error goes to.
std::set<std::string> lay_out(const ScratchFolder& folder,
                              const std::vector<std::pair<std::string, std::string>>& inputs,
                              const std::vector<std::string>& outputs, const std::string& old_output) {
  for (const auto& [name, bytes] : inputs) folder.write(name, bytes);
  for (const std::string& output : outputs) folder.write(output, old_output);
  folder.write("errors.txt", "");
  return names_in(folder);
}

// The end of an interrupted run: by the signal, every output named as not
// written, each older file as it was, and nothing new left.
void expect_interrupted(StartedProgram& program, int signal, const ScratchFolder& folder,
                        const std::set<std::string>& before, const std::string& said,
                        const std::vector<std::string>& outputs, const std::string& old_output) {
  const int status = end_status(program);
  ASSERT_TRUE(WIFSIGNALED(status)) << "ended with status " << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_EQ(folder.read("errors.txt"), said);
  for (const std::string& output : outputs) EXPECT_EQ(folder.read(output), old_output) << output;
  EXPECT_EQ(names_in(folder), before) << "a new file was left";
}

// The series go to the output as they are read, and their echo (-v) to a
// standard output that nobody reads: the run waits there once the pipe is
// full, and cannot end before the interrupt, however late it comes.
TEST(Interrupt, TheNewOutputGoesAndTheOldOneStays) {
  const std::string old_output = "an older output\r\n";
  const std::vector<std::string> outputs = {"big.rwl_inc.txt", "big.rwl_changes.tsv"};
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    ScratchFolder folder;
    const std::set<std::string> before = lay_out(folder, {{"big.rwl", big_file()}}, outputs, old_output);
    StartedProgram program = start_program(folder, {"-v", "--log", "--shift", "5", "big.rwl"});
    ASSERT_GT(program.process, 0);
    // The first output buffer, 64 KiB, has reached the new file.
    const bool caught = new_file_grows_to(folder, before, 65536);
    kill(program.process, signal);
    expect_interrupted(program, signal, folder, before,
                       "ringmend: big.rwl: big.rwl_inc.txt not written\n"
                       "ringmend: big.rwl: big.rwl_changes.tsv not written\n",
                       outputs, old_output);
    EXPECT_TRUE(caught) << "no new output file grew";
    EXPECT_EQ(folder.read("big.rwl"), big_file());
  }
}

TEST(Interrupt, ADatingNamesEveryFileItHadNotWritten) {
  if (!shows_read_positions()) GTEST_SKIP() << "no view of how far a process has read a file";
  const std::string master = dating_testing::region_trees_file();
  const std::string old_output = "an older output\r\n";
  const struct Run {
    std::vector<std::string> options;
    std::vector<std::string> outputs;
  } runs[] = {
      {{"--plot"}, {"big.rwl_dates.txt", "big.rwl_dating.txt", "big.rwl_spans.svg", "big.rwl_mends.txt"}},
      // The tables and a series' bench view are outputs of the file too.
      {{"--tables", "--series-plot", "B 1"},
       {"big.rwl_dates.txt", "big.rwl_dating.txt", "big.rwl_mends.txt", "big.rwl_segments.tsv",
        "big.rwl_placements.tsv", "big.rwl_summary.tsv", "big.rwl_B_1_series.svg"}},
  };
  for (const Run& run : runs) {
    for (const int signal : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(run.options.front() + " " + std::to_string(signal));
      ScratchFolder folder;
      const std::set<std::string> before =
          lay_out(folder, {{"trees.rwl", master}, {"big.rwl", big_file()}}, run.outputs, old_output);
      std::vector<std::string> arguments{"--date-against", "trees.rwl"};
      arguments.insert(arguments.end(), run.options.begin(), run.options.end());
      arguments.push_back("big.rwl");
      StartedProgram program = start_program(folder, arguments);
      ASSERT_GT(program.process, 0);
      // The master is read, and the first piece of the file: its series are being dated.
      const bool caught = has_read_into(program.process, folder.path() / "big.rwl", 65536);
      int status = 0;
      const bool ended_first = waitpid(program.process, &status, WNOHANG) == program.process;
      ASSERT_FALSE(ended_first) << "the dating ended before the interrupt";
      kill(program.process, signal);
      std::string said;
      for (const std::string& output : run.outputs) said += "ringmend: big.rwl: " + output + " not written\n";
      expect_interrupted(program, signal, folder, before, said, run.outputs, old_output);
      EXPECT_TRUE(caught) << "the file was not read";
    }
  }
}

// A check writes its table after the last file: interrupted while it shows
// the findings of a file (more than a pipe holds, to a standard output that
// nobody reads), the old table stays, and the run says that it was not written.
TEST(Interrupt, ACheckSaysItsTableWasNotWritten) {
  std::string noisy;
  char line[64];
  for (int s = 1; s <= 20000; ++s) {
    std::snprintf(line, sizeof line, "S%07d1900   100   999   100\r\n", s);  // values after the end marker
    noisy += line;
  }
  const std::string old_table = "an older table\n";
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    ScratchFolder folder;
    const std::set<std::string> before = lay_out(folder, {{"noisy.rwl", noisy}}, {"t.tsv"}, old_table);
    StartedProgram program = start_program(folder, {"--check", "--check-table", "t.tsv", "noisy.rwl"});
    ASSERT_GT(program.process, 0);
    const bool shown = has_written_output(program);
    kill(program.process, signal);
    expect_interrupted(program, signal, folder, before, "ringmend: t.tsv: t.tsv not written\n", {"t.tsv"}, old_table);
    EXPECT_TRUE(shown) << "no finding was shown";
  }
}

}  // namespace
}  // namespace e2e
#endif

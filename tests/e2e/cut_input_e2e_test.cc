// A file that another program cuts while the program reads it: wherever the
// cut lands, the run has either read the whole file and written every series
// with status 0, or failed and written nothing; never a part of the file
// written as if it were all.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "e2e/program_run.h"
#include "e2e/started_program.h"

namespace e2e {
namespace {

TEST(CutInput, IsReadWholeOrFailsWithNothingWritten) {
  const std::string input = many_series(20000);
  const std::vector<std::string> arguments = {"--shift", "5", "--report", "none", "cut.rwl"};
  ScratchFolder folder;
  folder.write("cut.rwl", input);
  ASSERT_EQ(folder.run_with_arguments(arguments).status, 0);
  const std::string whole = folder.read("cut.rwl_inc.txt");
  const std::string shrank =
      "ringmend: cut.rwl: ? System Error:\nringmend: cut.rwl: ? the file shrank while it was read\n"
      "ringmend: cut.rwl: ? READ(UNIT=13,...\nringmend: cut.rwl: cut.rwl_inc.txt not written\n"
      "ringmend: cut.rwl: cut.rwl not written\n";
  const std::string emptied = "ringmend: cut.rwl: no series read; cut.rwl not written\n";
  const bool counts_reading = bytes_read(getpid()).has_value();
  // The bytes the program has read when the file is cut to nothing, where
  // the system tells; elsewhere the cut comes when it comes.
  for (const uint64_t cut_after : {uint64_t{0}, uint64_t{65536}, uint64_t{input.size() / 2}, uint64_t{input.size()}}) {
    SCOPED_TRACE(cut_after);
    folder.write("cut.rwl", input);
    folder.write("cut.rwl_inc.txt", "an older output\r\n");
    folder.write("errors.txt", "");
    const std::set<std::string> before = names_in(folder);
    StartedProgram program = start_program(folder, arguments);
    ASSERT_GT(program.process, 0);
    if (counts_reading && cut_after > 0) has_read_more_than(program.process, cut_after);
    std::filesystem::resize_file(folder.path() / "cut.rwl", 0);
    const int status = end_status(program);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const std::string errors = folder.read("errors.txt");
    if (WEXITSTATUS(status) == 0) {
      EXPECT_EQ(errors, "");
      EXPECT_EQ(folder.read("cut.rwl_inc.txt"), whole) << "status 0, but not every series written";
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 1);
      EXPECT_TRUE(errors == shrank || errors == emptied) << errors;
      EXPECT_EQ(folder.read("cut.rwl_inc.txt"), "an older output\r\n");
      EXPECT_EQ(names_in(folder), before) << "a new file was left";
    }
  }
}

}  // namespace
}  // namespace e2e
#endif

// Batch names as given: in any script, blanks at either end included. Each
// file is read by its own name, never through a look-alike beside it that a
// narrow code page or the trimming of a name would reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace e2e {
namespace {

// One series of one value; `value` tells whose file a result came from.
std::string series(int value) { return "SER001  1990  " + std::to_string(value * 100) + "   999\r\n"; }

struct Case {
  std::string name;
  std::vector<std::string> look_alikes;  // files beside it that must stay untouched
};

// Runs `--shift 3` on each name in a folder of its own, with its look-alikes.
void expect_each_read_by_its_name(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.write(c.name, series(1));
    for (size_t k = 0; k < c.look_alikes.size(); ++k) folder.write(c.look_alikes[k], series(static_cast<int>(k) + 2));
    const RunResult run = folder.run_with_arguments({"--shift", "3", c.name});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.transcript, c.name + ": 1 series written to " + c.name + "_inc.txt\n");
    EXPECT_EQ(folder.read(c.name + "_inc.txt"),
              "SER001  1993   100   999\r\n" + report_lines(1993, 1993, 1, 1993, 1993, 1, 1, 1));
    for (size_t k = 0; k < c.look_alikes.size(); ++k) {
      EXPECT_FALSE(folder.exists(c.look_alikes[k] + "_inc.txt"));
      EXPECT_EQ(folder.read(c.look_alikes[k]), series(static_cast<int>(k) + 2));
    }
  }
}

TEST(UnicodeNames, BatchReadsTheFileOfTheNameGiven) {
  expect_each_read_by_its_name({
      {"łódź.rwl", {"lodz.rwl", "lódz.rwl"}},
      {"δέντρο.rwl", {"dentro.rwl", "devtpo.rwl"}},
      {"€.rwl", {"E.rwl", "EUR.rwl"}},
  });
}

// To be enabled when batch opens take the names whole: they go through the
// channels' open today, which drops the blanks as the dialogue needs.
TEST(UnicodeNames, DISABLED_BatchKeepsBlanksAtEitherEnd) {
  expect_each_read_by_its_name({
      {" lead.rwl", {"lead.rwl"}},
#ifndef _WIN32  // Windows drops the blanks that end a name, as every program there sees it
      {"trail.rwl ", {"trail.rwl"}},
#endif
  });
}

}  // namespace
}  // namespace e2e

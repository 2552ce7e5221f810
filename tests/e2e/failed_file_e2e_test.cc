// A batch file that fails writes nothing: a run of the same command on a
// file that gave good outputs, after the file was broken, leaves every one
// of those outputs as it was, says why last and ends with status 1. The
// same for re-dating and for dating.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dating/region_file.h"
#include "e2e/program_run.h"
#include "support/decadal_text.h"

namespace e2e {
namespace {

using dating_testing::tree_widths;
using testing_support::measurement_text;

const std::string kSite = measurement_text("KEPT", 1200, tree_widths(1200, 100, 902)) +
                          measurement_text("MOVED", 1650, tree_widths(1400, 100, 901));

std::string text_lines(int count) {
  std::string lines;
  for (int k = 0; k < count; ++k) lines += "a text line that is no data\r\n";
  return lines;
}

struct Broken {
  const char* name;
  std::string bytes;  // of the input, broken
  std::string why;    // the last line of standard error, up to "site.rwl not written"
};

std::vector<Broken> broken_inputs() {
  const std::string no_marker = "NOEND   1200   100   200   300\r\n";
  return {
      {"emptied", "", "no series read; "},
      {"text lines only", text_lines(5), "no series read; "},
      {"a series without its end marker", no_marker, "no series read; "},
      {"over 25 text lines", kSite + text_lines(26) + kSite, "the reading stopped; "},
      {"over 5000 values", long_series("LONG", 5001), "the reading stopped; "},
  };
}

struct Way {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> outputs;
};

const Way kWays[] = {
    {"re-dating",
     {"--shift", "5", "--report", "separate", "--plot", "site.rwl"},
     {"site.rwl_inc.txt", "site.rwl_report.txt", "site.rwl_spans.svg"}},
    {"dating",
     {"--date-against", "trees.rwl", "--plot", "site.rwl"},
     {"site.rwl_dates.txt", "site.rwl_dating.txt", "site.rwl_spans.svg"}},
};

std::map<std::string, std::string> folder_files(const ScratchFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = folder.read(name);
  }
  return files;
}

// Writes the good outputs of `way`, breaks the input to `broken`, runs the
// same command again: it fails, says why last, and leaves the folder as it was.
void expect_nothing_written(const Way& way, const std::string& broken, const std::string& why) {
  ScratchFolder folder;
  folder.write("trees.rwl", dating_testing::region_trees_file());
  folder.write("site.rwl", kSite);
  const RunResult good = folder.run_with_arguments(way.arguments);
  ASSERT_EQ(good.status, 0) << good.errors;
  for (const std::string& output : way.outputs) ASSERT_TRUE(folder.exists(output)) << output;
  folder.write("site.rwl", broken);
  const std::map<std::string, std::string> before = folder_files(folder);

  const RunResult run = folder.run_with_arguments(way.arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.transcript, "");
  const std::string last_line = "ringmend: site.rwl: " + why + "site.rwl not written\n";
  EXPECT_TRUE(run.errors.ends_with(last_line)) << run.errors;
  EXPECT_EQ(folder_files(folder), before) << "an output changed, or a new file was left";
}

TEST(FailedFile, WritesNothingAndLeavesEveryOlderOutputAsItWas) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    for (const Broken& b : broken_inputs()) {
      SCOPED_TRACE(b.name);
      expect_nothing_written(way, b.bytes, b.why);
    }
  }
}

TEST(FailedFile, ASeriesWhoseYearsNoFileCanHoldWritesNothing) {
  const std::string late = measurement_text("LATE", 9990, tree_widths(1200, 6, 3));
  expect_nothing_written(kWays[0], kSite + late,
                         "series LATE would be written with the year 10000, which no decadal file can hold; ");
}

}  // namespace
}  // namespace e2e

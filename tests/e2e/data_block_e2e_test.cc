// The example of a data block in the guide to the file formats, a series with
// a value layout of its own, runs as the guide says. The other runs over data blocks are golden
// cases (cases/).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "e2e/program_run.h"
#include "support/text_helpers.h"

namespace e2e {
namespace {

// The guide's example block: its header begins with "n  ", so the title names
// the series; a header that begins otherwise names it itself.
TEST(DataBlockRun, TheGuidesExampleKeepsItsTitle) {
  std::istringstream guide(testing_support::slurp(std::filesystem::path(RINGMEND_SOURCE_DIR) / "docs/formats.md"));
  std::string block;
  bool inside = false;
  for (std::string line; std::getline(guide, line);) {
    if (inside && !line.starts_with("    ")) break;
    if (inside) block += line.substr(4) + "\r\n";
    inside = inside || line.ends_with("Here the series is SER00001:");
    if (inside && block.empty()) std::getline(guide, line);  // the blank line before the block
  }
  ASSERT_NE(block.find("n       25      1801  (10F8.3)"), std::string::npos) << block;
  struct Case {
    std::string header_start;
    std::string id;
  };
  for (const Case& c : {Case{"n ", "SER00001"}, Case{"N ", "N       "}}) {
    ScratchFolder folder;
    std::string file = block;
    file.replace(file.find("\r\nn ") + 2, 2, c.header_start);
    folder.write("b.rwl", file);
    const RunResult run = folder.run_with_arguments({"--verbose", "--shift", "0", "b.rwl"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.transcript.find("Changing :" + c.id + "    1801    1825      25"), std::string::npos)
        << run.transcript;
  }
}

}  // namespace
}  // namespace e2e

// The golden cases of tests/e2e/cases: in each folder the files a run starts
// with, what is typed or given on its command line, and what it must show,
// leave and give, byte for byte (cases/README.md lays the folders out).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "support/text_helpers.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const fs::path& folder : case_folders()) names.push_back(folder.filename().string());
  return names;
}

// One case's folder.
class CaseFolder {
 public:
  explicit CaseFolder(const std::string& name) : path_(cases_folder() / name) {}

  // Every entry is one the runner knows, so that none is left out unseen.
  void expect_known_entries() const {
    static const std::set<std::string> known = {"in",     "answers", "transcript", "arguments", "stdout",
                                                "stderr", "out",     "status",     "about"};
    for (const auto& entry : fs::directory_iterator(path_))
      EXPECT_TRUE(known.contains(entry.path().filename().string())) << "unknown in the case: " << entry.path();
  }

  std::optional<std::string> text(const std::string& name) const {
    if (!fs::is_regular_file(path_ / name)) return std::nullopt;
    return testing_support::slurp(path_ / name);
  }

  // The name and bytes of every file of the subfolder `name`.
  std::vector<std::pair<std::string, std::string>> files(const std::string& name) const {
    std::vector<std::pair<std::string, std::string>> found;
    if (!fs::is_directory(path_ / name)) return found;
    for (const auto& entry : fs::directory_iterator(path_ / name))
      found.emplace_back(entry.path().filename().string(), testing_support::slurp(entry.path()));
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  fs::path path_;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Where the case's folder holds what a run shows on its two streams.
struct Shown {
  const char* out;
  const char* err;  // none: not compared
};

// What a run showed, against the case's file `name` when the case holds one.
void expect_as_held(const CaseFolder& c, const char* name, const std::string& shown) {
  const std::optional<std::string> held = name ? c.text(name) : std::nullopt;
  if (held) {
    EXPECT_EQ(shown, *held) << name;
  }
}

// Runs the case once, as `how` runs the program, in a folder that holds the
// case's input files, and compares what the case's folder holds.
void expect_run(const CaseFolder& c, int status, const std::function<RunResult(const ScratchFolder&)>& how,
                Shown shown) {
  ScratchFolder folder;
  for (const auto& [name, bytes] : c.files("in")) folder.write(name, bytes);
  const RunResult run = how(folder);
  EXPECT_EQ(run.status, status);
  expect_as_held(c, shown.out, run.transcript);
  expect_as_held(c, shown.err, run.errors);
  for (const auto& [name, bytes] : c.files("out")) {
    EXPECT_TRUE(folder.exists(name)) << name << " not written";
    EXPECT_EQ(folder.read(name), bytes) << name;
  }
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, RunsAsItsFolderSays) {
  const CaseFolder c(GetParam());
  c.expect_known_entries();
  const std::optional<std::string> answers = c.text("answers");
  const std::optional<std::string> arguments = c.text("arguments");
  const std::optional<std::string> status = c.text("status");
  ASSERT_TRUE(answers || arguments) << "a case runs the dialogue, batch use or both";
  ASSERT_TRUE(status) << "a case gives the exit status";
  if (answers) {
    SCOPED_TRACE("the dialogue");
    expect_run(c, std::stoi(*status), [&](const ScratchFolder& folder) { return folder.run(*answers); },
               {"transcript", nullptr});
  }
  if (arguments) {
    SCOPED_TRACE("batch use");
    const std::vector<std::string> line = lines_of(*arguments);
    expect_run(c, std::stoi(*status), [&](const ScratchFolder& folder) { return folder.run_with_arguments(line); },
               {"stdout", "stderr"});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace e2e

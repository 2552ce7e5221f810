// Batch use does the dialogue's work: for every input file of the project,
// read as measurements and as chronologies, the command line and the typed
// answers that give the same new years write the same output file, byte for
// byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "e2e/program_run.h"
#include "support/text_helpers.h"

namespace e2e {
namespace {

struct Fixture {
  std::string name;
  std::function<std::string()> bytes;
};

Fixture project_file(const std::filesystem::path& path, const std::string& name) {
  return {name, [path] { return testing_support::slurp(path); }};
}

Fixture project_file(const std::filesystem::path& path) { return project_file(path, path.filename().string()); }

// The regular files of `folder`, sorted.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Every input file of the project: the example, the small files with the
// quirks of real archives, the inputs of the end-to-end tests and of their
// golden cases (each named after its case), and files at the capacities.
std::vector<Fixture> every_fixture() {
  const std::filesystem::path source(RINGMEND_SOURCE_DIR);
  std::vector<Fixture> fixtures = {project_file(source / "examples" / "site.rwl")};
  const std::filesystem::path folders[] = {RINGMEND_FIXTURE_DIR, source / "tests" / "e2e" / "inputs"};
  for (const std::filesystem::path& folder : folders)
    for (const auto& file : files_in(folder)) fixtures.push_back(project_file(file));
  for (const auto& folder : case_folders())
    for (const auto& file : files_in(folder / "in"))
      fixtures.push_back(project_file(file, folder.filename().string() + file.extension().string()));
  fixtures.push_back({"full.rwl", [] { return numbered_series(50000); }});
  fixtures.push_back({"over.rwl", [] { return numbered_series(50002); }});
  fixtures.push_back({"long.rwl", [] { return long_series("FULL", 5000) + long_series("LONG", 5001); }});
  return fixtures;
}

const std::vector<Fixture>& fixtures() {
  static const std::vector<Fixture> all = every_fixture();
  return all;
}

// The echo lines of every series, as the dialogue and --verbose show them.
struct Echo {
  std::string id;  // without blanks around it
  int last_year = 0;
};

std::vector<Echo> echoes(const std::string& transcript, const std::string& prefix) {
  std::vector<Echo> found;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(prefix);
    if (at == std::string::npos || line.size() < at + 34) continue;
    std::string id = line.substr(at + 10, 8);
    id.erase(id.find_last_not_of(' ') + 1);
    id.erase(0, id.find_first_not_of(' '));
    found.push_back({id, std::stoi(line.substr(at + 26, 8))});
  }
  return found;
}

// The lines of `transcript` that begin as the echo lines do.
std::vector<std::string> echo_lines(const std::string& transcript) {
  std::vector<std::string> found;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("Changing :") || line.starts_with("     to :>")) found.push_back(line);
  return found;
}

// The dialogue's answers for a case-by-case run that gives each series the
// last year that batch use gave it.
std::string case_by_case_answers(const std::string& name, int kind, bool reverse, const std::vector<Echo>& results) {
  std::string answers = name + "\n" + std::to_string(kind) + "\n2\n" + (reverse ? "1\n" : "2\n");
  for (const Echo& e : results) answers += std::to_string(e.last_year) + "\n";
  return answers;
}

// A table for the series of the file: every other one by name, the others
// left to keep their years.
std::string table_for(const std::vector<Echo>& series) {
  std::string table = "# new last years\n\n";
  for (size_t k = 0; k < series.size() && k < 400; k += 2) {
    const std::string& id = series[k].id;
    if (id.empty() || id[0] == '#' || id.find(',') != std::string::npos) continue;
    if (table.find("\n" + id + " ") != std::string::npos) continue;
    table += id + (k % 4 == 0 ? " " : ", ") + std::to_string(1700 + static_cast<int>(k)) + "\n";
  }
  return table;
}

// Both ways end alike: batch use reports the file as written exactly when the
// dialogue reaches its normal end having read a series. (A file that gives
// no series ends normally in the dialogue; batch use counts the file as
// failed.)
void expect_the_same_end(const RunResult& batch, const RunResult& dialogue) {
  const bool dialogue_done = dialogue.status == 0 &&
                             dialogue.transcript.find("Normal termination of program") != std::string::npos &&
                             dialogue.transcript.find(" Series Read from file=        0\n") == std::string::npos;
  EXPECT_EQ(batch.status == 0, dialogue_done)
      << "batch status " << batch.status << ", standard output:\n"
      << batch.transcript << "standard error:\n"
      << batch.errors << "dialogue status " << dialogue.status << ", transcript:\n"
      << dialogue.transcript;
}

// One run in a folder of its own that holds only the input (and the table):
// no older output file is there, and none is removed just before a run.
struct FreshRun {
  RunResult run;
  std::string output;
  bool written = false;  // the output is there
};

FreshRun run_alone(const std::string& name, const std::string& bytes, const std::string& table,
                   const std::function<RunResult(const ScratchFolder&)>& how) {
  ScratchFolder folder;
  folder.write(name, bytes);
  if (!table.empty()) folder.write("table.txt", table);
  FreshRun fresh{how(folder), "", folder.exists(name + "_inc.txt")};
  fresh.output = folder.read(name + "_inc.txt");
  return fresh;
}

// The dialogue writes what it read before a stop, and an empty report for a
// file without series; batch use writes a file that fails not at all.
void expect_the_same_output(const FreshRun& batch, const FreshRun& dialogue) {
  if (batch.run.status == 0) {
    EXPECT_EQ(dialogue.output, batch.output);
  } else {
    EXPECT_FALSE(batch.written) << "batch use wrote a file that failed:\n" << batch.output;
  }
}

// Runs the file `name` of `bytes` both ways, as measurements and as
// chronologies, and compares the output files.
void expect_the_same_outputs(const std::string& name, const std::string& bytes) {
  const auto by_arguments = [](std::vector<std::string> arguments) {
    return [arguments](const ScratchFolder& folder) { return folder.run_with_arguments(arguments); };
  };
  const auto by_answers = [](std::string answers) {
    return [answers](const ScratchFolder& folder) { return folder.run(answers); };
  };
  for (int kind : {1, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const std::string kind_name = kind == 1 ? "rrw" : "crn";

    // One last year for all: the same answers typed.
    const FreshRun batch =
        run_alone(name, bytes, "", by_arguments({"--kind", kind_name, "--last-year", "2020", "-v", name}));
    const FreshRun dialogue =
        run_alone(name, bytes, "", by_answers(name + "\n" + std::to_string(kind) + "\n1\n2020\n2\n"));
    expect_the_same_end(batch.run, dialogue.run);
    expect_the_same_output(batch, dialogue);
    EXPECT_EQ(echo_lines(batch.run.transcript), echo_lines(dialogue.run.transcript));
    const std::vector<Echo> shown = echoes(dialogue.run.transcript, "Changing :");

    // A shift and a table, reversed or not: each series' year typed in turn.
    const std::vector<std::pair<std::vector<std::string>, bool>> ways = {
        {{"--shift", "-7", "--reverse"}, true},
        {{"--years", "table.txt"}, false},
    };
    const std::string table = table_for(shown);
    for (const auto& [way, reverse] : ways) {
      SCOPED_TRACE(way[0]);
      std::vector<std::string> arguments = way;
      arguments.insert(arguments.end(), {"--kind", kind_name, "--verbose", name});
      const FreshRun by_line = run_alone(name, bytes, table, by_arguments(arguments));
      const std::string answers =
          case_by_case_answers(name, kind, reverse, echoes(by_line.run.transcript, "     to :>"));
      const FreshRun typed = run_alone(name, bytes, table, by_answers(answers));
      expect_the_same_end(by_line.run, typed.run);
      expect_the_same_output(by_line, typed);
    }
  }
}

// The dialogue names its output after no more than 32 characters of the
// input's name, batch use after the whole name: the comparison takes a name
// that both keep whole.
std::string short_name(const std::string& name) { return "input" + std::filesystem::path(name).extension().string(); }

class BatchEqualsDialogue : public ::testing::TestWithParam<size_t> {};

TEST_P(BatchEqualsDialogue, InBothKindsAndEveryWayOfGivingYears) {
  const Fixture& fixture = fixtures()[GetParam()];
  expect_the_same_outputs(short_name(fixture.name), fixture.bytes());
}

// Where batch use refuses a file, the dialogue still writes what it always
// wrote: years that no decadal file can hold are written as asterisks, and
// an older file of the output's name is written over even when it holds
// series of its own.
TEST(WhereBatchRefuses, TheDialogueWritesAsItAlwaysDidAndBatchWritesNothing) {
  const std::string series = "S1      1990   100   200   999\r\n";
  const FreshRun batch = run_alone("a.rwl", series, "", [](const ScratchFolder& folder) {
    return folder.run_with_arguments({"--last-year", "9999", "a.rwl"});
  });
  const FreshRun dialogue =
      run_alone("a.rwl", series, "", [](const ScratchFolder& folder) { return folder.run("a.rwl\n1\n1\n9999\n2\n"); });
  EXPECT_EQ(batch.run.status, 1);
  EXPECT_EQ(batch.output, "") << "no output file";
  EXPECT_TRUE(dialogue.output.starts_with("S1      9998   100   200\r\nS1      ****   999\r\n")) << dialogue.output;

  ScratchFolder folder;
  folder.write("a.rwl", series);
  folder.write("a.rwl_inc.txt", series);
  EXPECT_EQ(folder.run_with_arguments({"--shift", "5", "--report", "none", "a.rwl", "a.rwl_inc.txt"}).status, 1);
  EXPECT_EQ(folder.read("a.rwl_inc.txt"), series);
  EXPECT_EQ(folder.run("a.rwl\n1\n1\n1996\n2\n").status, 0);
  EXPECT_TRUE(folder.read("a.rwl_inc.txt").starts_with("S1      1995   100   200   999\r\n"));
}

// The real files beside the project, when they are there.
TEST(BatchEqualsDialogueOnTheCorpus, EveryFile) {
  const std::filesystem::path corpus(RINGMEND_CORPUS_DIR);
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    expect_the_same_outputs(short_name(entry.path().filename().string()), testing_support::slurp(entry.path()));
  }
}

INSTANTIATE_TEST_SUITE_P(ProjectFiles, BatchEqualsDialogue, ::testing::Range(size_t{0}, fixtures().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = fixtures()[info.param].name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace e2e

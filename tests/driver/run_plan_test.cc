// The plan of a batch run: made once from the options, it gives every file
// its kind and outputs and refuses, before anything runs, a file whose output
// is another input of the run; the run then tells its report how each file
// ended, in the order of the plan.
#include "driver/plan/run_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batch/console_report.h"
#include "driver/fronts/batch_command.h"
#include "driver/fronts/command_line.h"
#include "driver/plan/same_files.h"
#include "recordio/forwarding_file_system.h"
#include "support/memory_file_system.h"
#include "support/string_streams.h"

namespace driver {
namespace {

using decadal::SeriesKind;
using testing_support::MemoryFileSystem;

// Nine values for 1993-2001: seven up to the end of the decade, then two and the end mark 999.
const std::string kSeries =
    "SER001  1993   101   102   103   104   105   106   107\r\n"
    "SER001  2000   108   109   999\r\n";

// Goes through the real parser, so a case is written as a user would type it. The views point into
// arguments, which must outlive the plan's making.
RunPlan plan_of(const std::vector<std::string>& arguments, MemoryFileSystem& files) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const CommandLine line = parse_command_line(views);
  // Arguments the parser turns down show its message here, before a puzzling difference in the
  // plan.
  EXPECT_EQ(line.action, CommandLine::Action::run) << line.error;
  return plan_run(line.options, files);
}

TEST(RunPlan, EachFileHasItsKindAndOutputs) {
  struct Case {
    std::vector<std::string> arguments;
    SeriesKind kind;
    OutputNames outputs;
  };
  // The names stand in the order output, report, plot, mends, changes, then the three tables and
  // the series plot; those left off at the end are empty. The --log case therefore needs an empty
  // fourth name to reach changes. The kind follows the extension in either case of letters unless
  // --kind overrules it, and in "A/B 1" the slash and the blank each become an underscore.
  const Case cases[] = {
      {{"--shift", "1", "a.rwl"}, SeriesKind::measurement, {"a.rwl_inc.txt", "", ""}},
      {{"--shift", "1", "A.CRN"}, SeriesKind::chronology, {"A.CRN_inc.txt", "", ""}},
      {{"--shift", "1", "--kind", "crn", "a.rwl"}, SeriesKind::chronology, {"a.rwl_inc.txt", "", ""}},
      {{"--shift", "1", "--report", "separate", "--plot", "a.rwl"},
       SeriesKind::measurement,
       {"a.rwl_inc.txt", "a.rwl_report.txt", "a.rwl_spans.svg"}},
      {{"--shift", "1", "--log", "a.rwl"}, SeriesKind::measurement, {"a.rwl_inc.txt", "", "", "", "a.rwl_changes.tsv"}},
      {{"--date-against", "m.crn", "a.rwl"},
       SeriesKind::measurement,
       {"a.rwl_dates.txt", "a.rwl_dating.txt", "", "a.rwl_mends.txt"}},
      {{"--date-against", "m.crn", "--plot", "b.crn"},
       SeriesKind::chronology,
       {"b.crn_dates.txt", "b.crn_dating.txt", "b.crn_spans.svg", "b.crn_mends.txt"}},
      {{"--date-against", "m.crn", "--tables", "--series-plot", "A/B 1", "a.rwl"},
       SeriesKind::measurement,
       {"a.rwl_dates.txt", "a.rwl_dating.txt", "", "a.rwl_mends.txt", "", "a.rwl_segments.tsv", "a.rwl_placements.tsv",
        "a.rwl_summary.tsv", "a.rwl_A_B_1_series.svg"}},
      {{"--check", "a.rwl"}, SeriesKind::measurement, {"", "", ""}},
  };
  for (const Case& c : cases) {
    // No file is added: kinds and output names come from the arguments alone, so inputs that don't
    // exist are planned too.
    MemoryFileSystem files;
    const RunPlan plan = plan_of(c.arguments, files);
    ASSERT_EQ(plan.files.size(), 1u);
    const PlannedFile& file = plan.files[0];
    EXPECT_EQ(file.kind, c.kind) << c.arguments.back();
    EXPECT_EQ(file.outputs.output, c.outputs.output);
    EXPECT_EQ(file.outputs.report, c.outputs.report);
    EXPECT_EQ(file.outputs.plot, c.outputs.plot);
    EXPECT_EQ(file.outputs.mends, c.outputs.mends);
    EXPECT_EQ(file.outputs.changes, c.outputs.changes);
    // Also covers the tables and the series plot, which have no line of their own above.
    EXPECT_EQ(file.outputs.every_name(), c.outputs.every_name());
    EXPECT_FALSE(file.refused_output);
  }
}

TEST(RunPlan, TheMasterKeepsItsKindAndSettings) {
  MemoryFileSystem files;
  const RunPlan by_name = plan_of({"--date-against", "m.crn", "--min-overlap", "30", "a.rwl"}, files);
  ASSERT_TRUE(by_name.master);
  EXPECT_EQ(by_name.master->name, "m.crn");
  EXPECT_EQ(by_name.master->kind, SeriesKind::chronology);
  EXPECT_EQ(by_name.master->settings.min_overlap, 30);
  // The option wins over the extension: m.crn, a chronology by its name, becomes a measurement
  // master.
  const RunPlan given = plan_of({"--date-against", "m.crn", "--master-kind", "rrw", "a.rwl"}, files);
  EXPECT_EQ(given.master->kind, SeriesKind::measurement);
  EXPECT_FALSE(plan_of({"--years", "t.txt", "a.rwl"}, files).master);
}

TEST(RunPlan, AFileWhoseOutputIsAnotherInputIsRefused) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::optional<std::string>> refused;  // for each file
  };
  // The refusal falls on the file that would write, not on the one that would be overwritten:
  // a.rwl is refused, while a.rwl_inc.txt may still run. A table of years and a master count as
  // inputs just as the listed files do. In the third case it is the report, not the main output,
  // that collides.
  const Case cases[] = {
      {{"--shift", "1", "a.rwl", "a.rwl_inc.txt"}, {"a.rwl_inc.txt", std::nullopt}},
      {{"--years", "a.rwl_inc.txt", "a.rwl", "b.rwl"}, {"a.rwl_inc.txt", std::nullopt}},
      {{"--date-against", "a.rwl_dating.txt", "a.rwl"}, {"a.rwl_dating.txt"}},
      {{"--shift", "1", "a.rwl", "b.rwl"}, {std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    const RunPlan plan = plan_of(c.arguments, files);
    ASSERT_EQ(plan.files.size(), c.refused.size());
    for (size_t k = 0; k < c.refused.size(); ++k) {
      // The place is the file's position among the inputs given, counted from 0.
      EXPECT_EQ(plan.files[k].place, k);
      EXPECT_EQ(plan.files[k].refused_output, c.refused[k]) << plan.files[k].input;
    }
  }
}

// The memory's files with the identity of each: the text of the name it
// links to, as the system's file numbers would tell.
class IdentifiedFiles : public recordio::ForwardingFileSystem {
 public:
  IdentifiedFiles(MemoryFileSystem& files, std::map<std::string, std::string> identities)
      : ForwardingFileSystem(files), identities_(std::move(identities)) {}
  std::optional<std::string> identity(const std::string& name) override {
    const auto found = identities_.find(name);
    return found != identities_.end() ? found->second : std::string();
  }

 private:
  std::map<std::string, std::string> identities_;
};

TEST(SameFiles, NamesOfOneFileAreFoundWithOrWithoutIdentities) {
  MemoryFileSystem memory;
  memory.add_file("a.rwl", kSeries);
  memory.add_file("b.rwl", kSeries);
  memory.add_link("link.rwl", "a.rwl");
  // a.rwl and link.rwl share an identity, as two names of one file do; b.rwl has the same bytes
  // but its own identity, so equal contents must not make it the same file.
  IdentifiedFiles identified(memory, {{"a.rwl", "1"}, {"b.rwl", "2"}, {"link.rwl", "1"}});
  // The casts give both pointers one type, which the braced list needs. The same answers are
  // expected with the identities and without them.
  for (recordio::FileSystem* files :
       {static_cast<recordio::FileSystem*>(&memory), static_cast<recordio::FileSystem*>(&identified)}) {
    SameFiles names(*files);
    // The positions that the searches return are b.rwl 0, missing.rwl 1, a.rwl 2, link.rwl 3 and
    // missing.rwl 4.
    for (const char* name : {"b.rwl", "missing.rwl", "a.rwl", "link.rwl", "missing.rwl"}) names.add(name);
    // The second argument is a position to pass over, so that a name doesn't find itself. It is no
    // starting point: passing over 3 still finds the earlier 2.
    EXPECT_EQ(names.find("link.rwl", 3), std::optional<size_t>(2));
    EXPECT_EQ(names.find("a.rwl"), std::optional<size_t>(2));
    EXPECT_EQ(names.find("a.rwl", 2), std::optional<size_t>(3));
    EXPECT_EQ(names.find("b.rwl", 0), std::nullopt);
    // A name that reaches no file is found by the name alone.
    EXPECT_EQ(names.find("missing.rwl", 1), std::optional<size_t>(4));
    EXPECT_EQ(names.find("other.rwl"), std::nullopt);
  }
}

TEST(RunPlan, AFileNamedAgainAndACheckTableOverAnInput) {
  MemoryFileSystem files;
  files.add_file("a.rwl", kSeries);
  files.add_link("link.rwl", "a.rwl");
  const RunPlan twice = plan_of({"--shift", "1", "a.rwl", "link.rwl", "b.rwl", "a.rwl"}, files);
  // A repeated file points to the first name it was given under, and that first one stays
  // unmarked. So link.rwl and the second a.rwl both name a.rwl.
  const std::optional<std::string> same[] = {std::nullopt, "a.rwl", std::nullopt, "a.rwl"};
  for (size_t k = 0; k < twice.files.size(); ++k) EXPECT_EQ(twice.files[k].same_as, same[k]) << k;
  const RunPlan check = plan_of({"--check-table", "link.rwl", "--jobs", "3", "b.rwl", "a.rwl"}, files);
  ASSERT_TRUE(check.check);
  // The table goes to a link that reaches a.rwl. What is kept is the input's name as listed, not
  // the name of the table.
  EXPECT_EQ(check.check->table_over_input, "a.rwl");
  EXPECT_EQ(check.jobs, 3u);
  // A check gives its files no output of their own.
  EXPECT_EQ(check.files[1].outputs.output, "");
  EXPECT_FALSE(plan_of({"--check-table", "t.tsv", "a.rwl"}, files).check->table_over_input);
}

// The console's report, keeping how each file ended and what it wrote.
class Endings : public ConsoleReport {
 public:
  using ConsoleReport::ConsoleReport;
  // The base report runs first, so the console text is the same as in a plain run. Name, end and
  // outputs are copied for the comparison after the run.
  void file_ended(const FileOutcome& outcome) override {
    ConsoleReport::file_ended(outcome);
    ended.push_back({outcome.file.input, outcome.end, outcome.written});
  }
  struct Ended {
    std::string input;
    FileEnd end;
    std::vector<std::string> written;
    bool operator==(const Ended&) const = default;
    // Lets a failed comparison print the files and their ends in words instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Ended& e) {
      out << e.input << " " << file_end_words(e.end);
      for (const std::string& name : e.written) out << " " << name;
      return out;
    }
  };
  std::vector<Ended> ended;
};

TEST(RunReport, EveryFileEndsThroughItInTheOrderOfThePlan) {
  MemoryFileSystem files;
  files.add_file("a.rwl", kSeries);
  files.add_file("empty.rwl", "");
  files.add_file("b.rwl", kSeries);
  // b.rwl is refused because its output, b.rwl_inc.txt, is the last input. That last name was
  // never added to the files, so it is refused as missing.rwl is. empty.rwl exists but holds no
  // series, which counts as failed.
  const std::vector<std::string> arguments{"--shift",     "1",         "--plot", "a.rwl",
                                           "missing.rwl", "empty.rwl", "b.rwl",  "b.rwl_inc.txt"};
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  testing_support::StringStreams streams;
  Endings report(streams.streams());
  // One file was written in full, yet the status is 1 because others were refused or failed.
  EXPECT_EQ(run_command_line(views, files, streams.streams(), report), 1);
  using E = Endings::Ended;
  // The refused and failed files list nothing written, and b.rwl ends in its place between the
  // others, not ahead of them when the plan is made.
  EXPECT_EQ(report.ended, (std::vector<E>{{"a.rwl", FileEnd::written, {"a.rwl_inc.txt", "a.rwl_spans.svg"}},
                                          {"missing.rwl", FileEnd::refused, {}},
                                          {"empty.rwl", FileEnd::failed, {}},
                                          {"b.rwl", FileEnd::refused, {}},
                                          {"b.rwl_inc.txt", FileEnd::refused, {}}}));
}

}  // namespace
}  // namespace driver

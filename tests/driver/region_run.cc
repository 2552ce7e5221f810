/*
 * Builds ring series whose right dating is known, runs the command line over them in memory and
 * takes the results apart again. The table in site_series supplies both the text of site.rwl and
 * the verdicts the tests expect, so the two stay in step. The run keeps its dating results through
 * a report that listens as each file ends. Widths are rounded to thousandths before an error is
 * planted, and as_read repeats the reader's arithmetic, so tests can compare computed numbers with
 * those of a run.
 */
#include "driver/region_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string_view>

#include "dating/region_file.h"
#include "driver/batch/console_report.h"
#include "driver/fronts/batch_command.h"
#include "support/decadal_text.h"
#include "support/string_streams.h"

namespace driver_testing {

using dating::Verdict;
using dating_testing::tree_widths;
using driver::ConsoleReport;
using driver::DatedFile;
using driver::FileOutcome;
using testing_support::measurement_text;
using testing_support::MemoryFileSystem;

namespace {

// The console's report, which also keeps what dating found in each file.
class DatedFiles : public ConsoleReport {
 public:
  using ConsoleReport::ConsoleReport;
  void file_ended(const FileOutcome& outcome) override {
    ConsoleReport::file_ended(outcome);
    // A file without a dating result adds no entry, so this list can be shorter than the files of
    // the run.
    if (outcome.dating) dated.emplace_back(outcome.file.input, *outcome.dating);
  }
  std::vector<std::pair<std::string, DatedFile>> dated;
};

}  // namespace

RunResult run(MemoryFileSystem& files, const std::vector<std::string>& arguments,
              std::vector<std::pair<std::string, DatedFile>>* dated) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  testing_support::StringStreams streams;
  RunResult result;
  DatedFiles report(streams.streams());
  result.status = driver::run_command_line(views, files, streams.streams(), report);
  if (dated) *dated = report.dated;
  result.shown = streams.out.text();
  result.messages = streams.err.text();
  EXPECT_EQ(files.open_files(), 0) << "a file was left open";
  return result;
}

std::vector<std::string> svg_attributes(const std::string& svg, const std::string& cls, const std::string& attribute) {
  std::vector<std::string> found;
  // Both names go into the pattern unescaped, so they must be plain words. [^>] keeps a match
  // inside one tag, and the blank before the attribute keeps "year" from matching "data-year".
  const std::regex element("<[a-z]+ class=\"" + cls + "\"[^>]*? " + attribute + "=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string repeating_chronology() {
  const std::vector<double>& climate = dating_testing::climate();
  std::vector<double> index;
  // The year 1550 is i = 550 and takes climate[350], the value of 1350. The exponential keeps each
  // index above zero.
  for (size_t i = 0; i < climate.size(); ++i)
    index.push_back(std::exp(0.3 * climate[i >= 500 && i < 600 ? i - 200 : i]));
  return testing_support::chronology_text("REPEAT", 1000, index);
}

std::vector<SiteSeries> site_series() {
  const std::vector<double> elsewhere = dating_testing::normals(77, 200);
  // True last years follow from the cut, not from the shown first year: MOVED1 is cut at 1100 with
  // 120 rings, so it ends in 1219. TWICE covers 1320-1379, which the chronology repeats at
  // 1520-1579, hence ambiguous there only.
  return {
      {"MOVED1", 1137, tree_widths(1100, 120, 900), Verdict::dated, Verdict::dated, 1219},
      {"MOVED2", 1650, tree_widths(1400, 100, 901), Verdict::dated, Verdict::dated, 1499},
      {"KEPT", 1200, tree_widths(1200, 100, 902), Verdict::dated, Verdict::dated, 1299},
      {"TWICE", 1800, tree_widths(1320, 60, 903), Verdict::dated, Verdict::ambiguous, 1379},
      {"ELSE", 1300, dating_testing::ring_widths(elsewhere, 0, 150, 904), Verdict::no_match, Verdict::no_match, 0},
      {"SHORT", 1200, tree_widths(1200, 40, 905), Verdict::too_short, Verdict::too_short, 0},
  };
}

std::string site_file() {
  std::string text;
  for (const SiteSeries& s : site_series()) text += measurement_text(s.id, s.shown_first, s.widths);
  return text;
}

MemoryFileSystem region_files() {
  MemoryFileSystem files;
  files.add_file("trees.rwl", dating_testing::region_trees_file());
  files.add_file("repeat.crn", repeating_chronology());
  files.add_file("site.rwl", site_file());
  return files;
}

std::vector<double> in_thousandths(std::vector<double> widths) {
  for (double& w : widths) w = std::round(w * 1000.0) / 1000.0;
  return widths;
}

std::vector<double> as_read(const std::vector<double>& widths) {
  std::vector<double> values;
  // The float steps must stay in this order; a single product by 0.001 can differ in the last
  // bits.
  for (double w : widths) values.push_back(static_cast<float>(std::lround(w * 1000.0)) * 0.01f * 0.1f);
  return values;
}

PlantedError planted(bool missing) {
  PlantedError p{missing ? "insert" : "merge", in_thousandths(tree_widths(1150, 200, 906)), {}, 0};
  p.measured = p.true_widths;
  if (missing) {
    // Index 100 is the year 1250. The 199 rings left still end in 1349, so they start in 1151.
    p.measured.erase(p.measured.begin() + 100);
    p.measured_first = 1151;
  } else {
    // Split in two parts whose thousandths add up to the ring's.
    const double part = std::floor(p.measured[100] * 400.0) / 1000.0;
    // A ring of 1.234 splits into 0.493 and 0.741. The 201 rings then start in 1149.
    p.measured[100] -= part;
    p.measured.insert(p.measured.begin() + 100, part);
    p.measured_first = 1149;
  }
  return p;
}

}  // namespace driver_testing

// Dating from the command line, on a file system in memory: series cut out of
// a region's trees and moved by known offsets are found at their true years,
// the years table written re-dates exactly the series dated, and bad input is
// refused with a clear message and nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dating/placement.h"
#include "dating/region.h"
#include "driver/command_line.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"
#include "support/string_streams.h"

namespace driver {
namespace {

using dating::Verdict;
using dating_testing::tree_widths;
using testing_support::MemoryFileSystem;
using testing_support::measurement_text;

struct RunResult {
  int status = -1;
  std::string shown;
  std::string messages;
};

RunResult run(MemoryFileSystem& files, const std::vector<std::string>& arguments) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  testing_support::StringStreams streams;
  RunResult result;
  result.status = run_command_line(views, files, streams.streams());
  result.shown = streams.out.text();
  result.messages = streams.err.text();
  EXPECT_EQ(files.open_files(), 0) << "a file was left open";
  return result;
}

// The region's trees as a measurement file: twelve of 280 years, staggered by
// 35, over 1000-1664.
std::string region_trees() {
  std::string text;
  for (int32_t k = 0; k < 12; ++k) {
    text += measurement_text("TREE" + std::to_string(k), 1000 + 35 * k, tree_widths(1000 + 35 * k, 280, 500 + k));
  }
  return text;
}

// The region's chronology over 1000-1699, whose years 1500-1599 repeat
// 1300-1399: a series of those years fits two places.
std::string repeating_chronology() {
  const std::vector<double>& climate = dating_testing::climate();
  std::vector<double> index;
  for (size_t i = 0; i < climate.size(); ++i) index.push_back(std::exp(0.3 * climate[i >= 500 && i < 600 ? i - 200 : i]));
  return testing_support::chronology_text("REPEAT", 1000, index);
}

struct SiteSeries {
  std::string id;
  int32_t shown_first;  // in the file
  std::vector<double> widths;
  Verdict against_trees;
  Verdict against_chronology;
  int32_t true_last;  // of a series that is dated
};

std::vector<SiteSeries> site_series() {
  const std::vector<double> elsewhere = dating_testing::normals(77, 200);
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
  files.add_file("trees.rwl", region_trees());
  files.add_file("repeat.crn", repeating_chronology());
  files.add_file("site.rwl", site_file());
  return files;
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

std::string_view verdict_words(Verdict verdict) {
  constexpr std::string_view kWords[] = {"dated", "ambiguous", "no match", "too short"};
  return kWords[static_cast<int>(verdict)];
}

TEST(DatingRun, SeriesAreFoundAtTheirTrueYearsAgainstTreesOrAChronology) {
  for (const bool chronology : {false, true}) {
    SCOPED_TRACE(chronology ? "against the chronology" : "against the trees");
    MemoryFileSystem files = region_files();
    const RunResult result = run(files, {"--date-against", chronology ? "repeat.crn" : "trees.rwl", "-q", "site.rwl"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.messages, "");
    const std::vector<std::string> table = lines_of(files.contents("site.rwl_dates.txt"));
    const std::vector<SiteSeries> series = site_series();
    // Two lines of heading, then one line for each series in the order of the file.
    ASSERT_EQ(table.size(), series.size() + 2);
    for (size_t k = 0; k < series.size(); ++k) {
      const SiteSeries& s = series[k];
      const Verdict verdict = chronology ? s.against_chronology : s.against_trees;
      const std::string& line = table[k + 2];
      if (verdict == Verdict::dated) {
        EXPECT_EQ(std::regex_replace(line, std::regex(" +"), " "), s.id + " " + std::to_string(s.true_last));
      } else {
        EXPECT_TRUE(line.starts_with("# " + s.id + " " + std::string(verdict_words(verdict)))) << line;
      }
    }
  }
}

TEST(DatingRun, TheTableWrittenReDatesExactlyTheDatedSeries) {
  MemoryFileSystem files = region_files();
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "site.rwl"}).status, 0);
  files.add_file("dates.txt", files.contents("site.rwl_dates.txt"));
  ASSERT_EQ(run(files, {"--years", "dates.txt", "--report", "none", "site.rwl"}).status, 0);
  const std::string redated = files.contents("site.rwl_inc.txt");

  std::string true_years;
  for (const SiteSeries& s : site_series()) {
    if (s.against_trees == Verdict::dated) true_years += s.id + " " + std::to_string(s.true_last) + "\n";
  }
  files.add_file("true.txt", true_years);
  ASSERT_EQ(run(files, {"--years", "true.txt", "--report", "none", "site.rwl"}).status, 0);
  EXPECT_EQ(redated, files.contents("site.rwl_inc.txt"));
  EXPECT_NE(redated, files.contents("site.rwl"));
}

// The cells of the report's line for series `id`, split at blanks.
std::vector<std::string> report_cells(const std::string& report, const std::string& id) {
  for (const std::string& line : lines_of(report)) {
    if (!line.starts_with(id + " ")) continue;
    std::istringstream in(line);
    std::vector<std::string> cells;
    for (std::string cell; in >> cell;) cells.push_back(cell);
    return cells;
  }
  return {};
}

TEST(DatingRun, TheReportGivesEachSeriesItsYearsScoresAndVerdict) {
  MemoryFileSystem files = region_files();
  const RunResult result = run(files, {"--date-against", "trees.rwl", "site.rwl"});
  EXPECT_EQ(result.shown,
            "site.rwl: 6 series, 4 dated; dates to site.rwl_dates.txt, report to site.rwl_dating.txt\n");
  const std::string report = files.contents("site.rwl_dating.txt");
  EXPECT_TRUE(report.starts_with("Dating of site.rwl against the master trees.rwl\r\n\r\n"
                                 "Master: trees.rwl, the biweight mean of 12 measurement series,"));
  const std::vector<std::string> moved = report_cells(report, "MOVED1");
  ASSERT_EQ(moved.size(), 13u) << report;
  EXPECT_EQ(std::vector<std::string>(moved.begin(), moved.begin() + 6),
            (std::vector<std::string>{"MOVED1", "1137", "1256", "1100", "1219", "-37"}));
  EXPECT_GT(std::stod(moved[6]), 0.5);  // r
  EXPECT_EQ(moved[12], "dated");
  EXPECT_EQ(report_cells(report, "SHORT"),
            (std::vector<std::string>{"SHORT", "1200", "1239", "-", "-", "-", "-", "-", "-", "-", "-", "-", "too",
                                      "short:", "40", "values,", "fewer", "than", "the", "overlap", "of", "50"}));
  EXPECT_NE(report.find("a negative lag marks a ring missing from the series"), std::string::npos);
  // At its years in the file MOVED1 meets the master nowhere: every segment has flag A.
  const size_t segments = report.find("\r\nMOVED1  1137 to 1256\r\n");
  ASSERT_NE(segments, std::string::npos);
  const std::vector<std::string> first_segment = report_cells(report.substr(segments), "    1150");
  ASSERT_GE(first_segment.size(), 4u);
  EXPECT_EQ(first_segment[3], "A");
}

// The line of the segment check that begins with `from`.
std::string segment_line(const std::string& report, int32_t from) {
  const std::regex begins("^ +" + std::to_string(from) + " ");
  for (const std::string& line : lines_of(report))
    if (std::regex_search(line, begins)) return line;
  return {};
}

TEST(DatingRun, SegmentsBeforeAMissingRingAreFlaggedWithTheLagThatFits) {
  // Ring 1250 lost: dated by its outermost ring, every ring before the loss
  // stands a year too late.
  std::vector<double> widths = tree_widths(1150, 200, 906);
  widths.erase(widths.begin() + 100);
  MemoryFileSystem files = region_files();
  files.add_file("gap.rwl", measurement_text("GAP", 1151, widths));
  ASSERT_EQ(run(files, {"--date-against", "trees.rwl", "gap.rwl"}).status, 0);
  const std::string report = files.contents("gap.rwl_dating.txt");
  for (int32_t from : {1175, 1200}) {
    EXPECT_TRUE(std::regex_search(segment_line(report, from), std::regex(" B +-1 +0\\.\\d\\d$"))) << report;
  }
  for (int32_t from : {1275, 1300}) {
    EXPECT_TRUE(std::regex_search(segment_line(report, from), std::regex(" 0\\.\\d\\d +- +-$"))) << report;
  }
}

}  // namespace
}  // namespace driver

// The tables that --tables writes beside dating's report, on a file system in
// memory: each reads back as a table, the segment table holds each series'
// segments as the report's segment check gives them, and none is written
// over an input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dating/region_file.h"
#include "driver/region_run.h"
#include "driver/tab_table.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"

namespace driver {
namespace {

using namespace driver_testing;
using testing_support::measurement_text;
using testing_support::MemoryFileSystem;

bool is_number(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

TEST(DatingTables, AgainstAnotherMasterEachReadsBackAsATable) {
  MemoryFileSystem files = region_files();
  std::vector<std::pair<std::string, DatedFile>> dated;
  const RunResult result = run(files, {"--date-against", "trees.rwl", "--tables", "site.rwl"}, &dated);
  ASSERT_EQ(result.status, 0) << result.messages;
  EXPECT_EQ(result.shown,
            "site.rwl: 6 series, 4 dated; dates to site.rwl_dates.txt, report to site.rwl_dating.txt, tables to "
            "site.rwl_segments.tsv, site.rwl_placements.tsv and site.rwl_summary.tsv\n");
  ASSERT_EQ(dated.size(), 1u);
  const std::vector<PlacementRow>& rows = dated[0].second.placement_rows;

  // The placements as the report gives them, a cell the report writes "-" empty.
  const TabTable placements = read_tab_table(files.contents("site.rwl_placements.tsv"));
  EXPECT_EQ(placements.names.front(), "ID");
  EXPECT_EQ(placements.names.back(), "Verdict");
  ASSERT_EQ(placements.rows.size(), rows.size());
  double r_sum = 0.0;
  int with_r = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(placements.rows[k].size(), rows[k].cells.size());
    for (size_t c = 0; c < rows[k].cells.size(); ++c) {
      EXPECT_EQ(placements.rows[k][c], rows[k].cells[c] == "-" ? "" : rows[k].cells[c]);
    }
    if (!placements.rows[k][3].empty()) r_sum += std::stod(placements.rows[k][3]), ++with_r;
  }
  const double r_now = r_sum / with_r;

  // The summary: a figure a row, of the site against that master.
  const TabTable summary = read_tab_table(files.contents("site.rwl_summary.tsv"));
  EXPECT_EQ(summary.names, (std::vector<std::string>{"name", "value", "definition"}));
  std::map<std::string, std::string> figures;
  for (const std::vector<std::string>& row : summary.rows) {
    EXPECT_TRUE(figures.emplace(row[0], row[1]).second) << row[0] << " twice";
    EXPECT_TRUE(row[1].empty() || is_number(row[1])) << row[0] << ": " << row[1];
    EXPECT_FALSE(row[2].empty()) << row[0];
  }
  EXPECT_EQ(figures["series"], "6");
  EXPECT_NEAR(std::stod(figures["intercorrelation"]), r_now, 0.0006) << "each series with the master at its years";
  EXPECT_EQ(figures["master first year"], "1003");
  EXPECT_EQ(figures["master last year"], "1664");
  EXPECT_EQ(figures["master most depth"], "8");
  EXPECT_NE(files.contents("site.rwl_summary.tsv").find("the master trees.rwl at its years in the file"),
            std::string::npos);
  EXPECT_TRUE(is_number(figures["intercorrelation as dplR gives it"]));

  // A row a series, a column a segment; the report against another master keeps to its own parts.
  const TabTable segments = read_tab_table(files.contents("site.rwl_segments.tsv"));
  ASSERT_EQ(segments.rows.size(), rows.size());
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(segments.rows[k][0], rows[k].cells[0]);
  const std::string report = files.contents("site.rwl_dating.txt");
  EXPECT_EQ(report.find("Summary of the collection"), std::string::npos);
  EXPECT_EQ(report.find("in the order to look at them"), std::string::npos);
}

// A segment's r and flags as the report's segment check gives them, a cell
// of the table: "0.612", "0.301 A", "-0.121 A B-1".
std::map<std::string, std::map<std::string, std::string>> segments_in_the_file(const std::string& report) {
  std::map<std::string, std::map<std::string, std::string>> by_series;
  const std::vector<std::string> lines = lines_of(report.substr(report.find("\r\nSegment check") + 2));
  std::string id;
  bool in_file = false;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    const std::vector<std::string> cells{std::istream_iterator<std::string>(words), {}};
    if (!line.empty() && line[0] != ' ') {
      id = line.substr(0, line.find("  "));
      in_file = line.find(" mended (") == std::string::npos && line.find(" at the proposed years") == std::string::npos;
    } else if (line.starts_with("  at its years in the file")) {
      in_file = true;
    } else if (in_file && cells.size() >= 5 && cells[0] != "From") {
      // From, To, r, the flags (none, A, B or A B), the best lag, its r.
      std::string flags;
      for (size_t k = 3; k + 2 < cells.size(); ++k) flags += (flags.empty() ? "" : " ") + cells[k];
      if (flags.ends_with('B')) flags += cells[cells.size() - 2];
      by_series[id][cells[0] + "-" + cells[1]] = cells[2] + (flags.empty() ? "" : " " + flags);
    }
  }
  return by_series;
}

TEST(DatingTables, TheSegmentTableHoldsEachSeriesSegmentsAtItsYearsInTheFile) {
  const PlantedError p = planted(true);
  MemoryFileSystem files;
  files.add_file("c.rwl", dating_testing::region_trees_file() + measurement_text("GAP", p.measured_first, p.measured));
  ASSERT_EQ(run(files, {"--date-against", "c.rwl", "--tables", "-q", "c.rwl"}).status, 0);
  const std::string report = files.contents("c.rwl_dating.txt");
  const auto expected = segments_in_the_file(report);
  ASSERT_EQ(expected.size(), 13u);
  const TabTable table = read_tab_table(files.contents("c.rwl_segments.tsv"));
  ASSERT_EQ(table.rows.size(), 13u);
  size_t flagged = 0;
  for (const std::vector<std::string>& row : table.rows) {
    SCOPED_TRACE(row[0]);
    std::map<std::string, std::string> cells;
    for (size_t k = 1; k < row.size(); ++k) {
      if (!row[k].empty()) cells[table.names[k]] = row[k];
      flagged += row[k].find_first_of("AB") != std::string::npos;
    }
    EXPECT_EQ(cells, expected.at(row[0]));
    // The report lays the same row out in its columns.
    std::string laid_out = "\r\n  " + row[0];
    EXPECT_NE(report.find(laid_out), std::string::npos);
  }
  EXPECT_GE(flagged, 2u) << "the ring lost shows in the segments before it";
  EXPECT_NE(report.find("\r\nSegments of every series at its years in the file"), std::string::npos);
}

TEST(DatingTables, NoTableIsWrittenOverAnInput) {
  MemoryFileSystem files = region_files();
  files.add_file("site.rwl_summary.tsv", "kept\r\n");
  const RunResult result =
      run(files, {"--date-against", "trees.rwl", "--tables", "-q", "site.rwl", "site.rwl_summary.tsv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.messages.find("ringmend: site.rwl: "), std::string::npos) << result.messages;
  EXPECT_EQ(files.contents("site.rwl_summary.tsv"), "kept\r\n");
  EXPECT_FALSE(files.has("site.rwl_segments.tsv"));
  EXPECT_FALSE(files.has("site.rwl_dating.txt"));
}

}  // namespace
}  // namespace driver

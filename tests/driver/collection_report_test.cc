// The report of a file checked against itself, on a file system in memory:
// its summary gives each figure of the collection as dating computes it, and
// its table says the same; the settings of the field reach every r and are
// named in the heading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "dating/collection_summary.h"
#include "dating/correlation_choice.h"
#include "dating/dplr_by_definition.h"
#include "dating/master.h"
#include "dating/rbar.h"
#include "dating/region.h"
#include "dating/series_index.h"
#include "driver/region_run.h"
#include "driver/run/file_series.h"
#include "driver/tab_table.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"
#include "support/scoped_environment.h"
#include "support/text_helpers.h"

namespace driver {
namespace {

using namespace driver_testing;
using testing_support::measurement_text;
using testing_support::MemoryFileSystem;

// Runs --date-against on files in memory and compares the text report and the summary table with
// figures computed here through the dating library. Most tests build the series with collection(),
// write them as a file for the run, and put the same widths through as_read for their own
// computation, so both sides start from equal values. The helpers three() and two() print a figure
// with the report's decimals, and report_figures() takes the summary block apart by name. The last
// test uses a real file and a slow computation from the definition instead.
std::string three(std::optional<double> value) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", *value);
  return text;
}

std::string two(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// A small collection: eight trees of the region, one with two rings marked
// absent (-999) and one with a ring measured six times too wide.
struct Collection {
  std::vector<int32_t> firsts;
  // The marks of absent rings stand here as negative widths, so as_read must be applied before
  // anything is computed from them.
  std::vector<std::vector<double>> widths;  // in millimetres, as the file holds them
  std::string file;
};

Collection collection() {
  Collection c;
  for (uint32_t k = 0; k < 8; ++k) {
    // The first years run from 1050 to 1330 in steps of 40, so the number of series with a ring
    // changes from year to year.
    const auto first = static_cast<int32_t>(1050 + 40 * k);
    std::vector<double> w = in_thousandths(dating_testing::tree_widths(first, 150 + 10 * k, 700 + k));
    // In thousandths of a millimetre this is -999. The two rings are neighbours in one series,
    // hence the 2 rings of 0, 1 series and 1 run expected of the summary.
    if (k == 2) w[60] = w[61] = -0.999;
    // Ring 70 of C5 is that of 1250 + 70 = 1320; its excess gives the list of outliers something
    // to hold.
    if (k == 5) w[70] *= 6.0;
    c.firsts.push_back(first);
    c.widths.push_back(w);
    c.file += measurement_text("C" + std::to_string(k), first, w);
  }
  return c;
}

// The summary block of a report, figure by figure: name -> value.
std::map<std::string, std::string> report_figures(const std::string& report, std::vector<std::string>* order) {
  std::map<std::string, std::string> figures;
  const std::vector<std::string> lines = lines_of(report);
  auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Summary"); });
  EXPECT_NE(line, lines.end()) << report;
  // A function that returns a value cannot use ASSERT, so the failure is recorded above and the
  // empty map is returned before the iterator is moved past the end.
  if (line == lines.end()) return figures;
  // A name ends at the first run of two or more spaces, so single spaces stay within it: "  rings
  // of 0   2  ..." gives the name "rings of 0" and the value "2".
  const std::regex figure("  (.+?)  +(\\S+)  (.*)");
  // The step of 2 passes the heading and the line under it; the block ends at an empty line or one
  // that is not indented by two spaces.
  for (line += 2; line != lines.end() && !line->empty() && line->starts_with("  "); ++line) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(*line, m, figure)) << *line;
    figures[m[1]] = m[2];
    // The map sorts by name, so the order of the report survives only in this vector; a caller
    // that does not need it passes null.
    if (order) order->push_back(m[1]);
  }
  return figures;
}

TEST(CollectionReport, TheSummaryGivesEachFigureOfTheCollectionAndItsTableTheSame) {
  const Collection c = collection();
  MemoryFileSystem files;
  files.add_file("c.rwl", c.file);
  ASSERT_EQ(run(files, {"--date-against", "c.rwl", "--tables", "-q", "c.rwl"}).status, 0);
  const std::string report = files.contents("c.rwl_dating.txt");

  std::vector<dating::ReadValues> read;
  std::vector<dating::PreparedSeries> prepared;
  std::vector<dating::SeriesIndex> indices;
  for (size_t k = 0; k < c.widths.size(); ++k) {
    const std::vector<double> widths = as_read(c.widths[k]);
    read.push_back(dating::read_values(c.firsts[k], widths));
    prepared.push_back(dating::prepare_read_series(c.firsts[k], widths));
    indices.push_back(dating::series_index(read.back()));
  }
  const dating::CollectionSummary s = dating::summarize_collection(read, prepared);
  // Both figures are optional and are dereferenced below, so the test must stop here without them.
  ASSERT_TRUE(s.rbar.value && s.signal.eps);
  // EPS of its definition, with the mean number of series with a width a year.
  const double n = s.signal.mean_depth, r = *s.rbar.value;
  // With a mean depth of 5 and an rbar of 0.5 this gives 2.5 / 3 = 0.833, and with a depth of 6, 3
  // / 3.5 = 0.857.
  EXPECT_NEAR(*s.signal.eps, n * r / (1 + (n - 1) * r), 1e-12);
  int64_t below = 0;
  // Both ends of a run belong to it, hence the 1: a run from 1050 to 1059 is 10 years.
  for (const dating::YearRun& run : s.signal.below) below += run.last_year - run.first_year + 1;
  const std::map<std::string, std::string> expected{
      {"series", "8"},
      {"rings", std::to_string(s.rings)},
      {"first year", "1050"},
      {"last year", std::to_string(s.last_year)},
      {"mean length", two(s.mean_length)},
      {"intercorrelation", three(s.intercorrelation_spread.mean)},
      {"intercorrelation sd", three(s.intercorrelation_spread.sd)},
      {"intercorrelation as dplR gives it", three(s.dplr_intercorrelation_spread.mean)},
      {"mean sensitivity", three(s.mean_sensitivity.mean)},
      {"mean sensitivity sd", three(s.mean_sensitivity.sd)},
      {"first-order autocorrelation", three(s.first_order_autocorrelation.mean)},
      {"rbar", three(s.rbar.value)},
      {"rbar pairs", std::to_string(s.rbar.pairs)},
      {"EPS", three(s.signal.eps)},
      {"mean depth with a width", two(s.signal.mean_depth)},
      {"years with EPS below 0.85", std::to_string(below)},
      {"rings of 0", "2"},
      {"series with rings of 0", "1"},
      {"runs of rings of 0", "1"},
      {"outliers", std::to_string(s.outliers.size())},
      {"master first year", std::to_string(s.master.first_year)},
      {"master mean sensitivity", three(s.master.mean_sensitivity)},
      {"master first-order autocorrelation", three(s.master.first_order_autocorrelation)},
  };
  std::vector<std::string> order;
  const std::map<std::string, std::string> shown = report_figures(report, &order);
  // A figure that the report lacks compares as "(none)", so it fails under its own name and the
  // other figures are still checked.
  for (const auto& [name, value] : expected) EXPECT_EQ(shown.count(name) ? shown.at(name) : "(none)", value) << name;
  // Without an outlier the loop below would pass having checked nothing.
  ASSERT_FALSE(s.outliers.empty());
  for (const dating::ResidualOutlier& o : s.outliers) {
    EXPECT_TRUE(std::regex_search(report, std::regex("\r\n  C" + std::to_string(o.series) + " +" +
                                                     std::to_string(o.year) + " ")))
        << "outlier of C" << o.series << " in " << o.year;
  }
  // C2 begins in 1130, so its two absent rings, at 60 and 61, must be listed as "C2: 1190 to
  // 1191".
  EXPECT_NE(report.find("\r\n  C2: " + std::to_string(c.firsts[2] + 60) + " to " + std::to_string(c.firsts[2] + 61) +
                        "\r\n"),
            std::string::npos);

  // The table: a figure a row, in the report's order, the report's "-" empty.
  const TabTable table = read_tab_table(files.contents("c.rwl_summary.tsv"));
  EXPECT_EQ(table.names, (std::vector<std::string>{"name", "value", "definition"}));
  // The loop below indexes the rows by the positions of the report's figures, so the counts must
  // agree first.
  ASSERT_EQ(table.rows.size(), order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(table.rows[k][0], order[k]);
    EXPECT_EQ(table.rows[k][1], shown.at(order[k]) == "-" ? "" : shown.at(order[k])) << order[k];
    EXPECT_NE(report.find(table.rows[k][2]), std::string::npos) << "the report defines " << order[k] << " alike";
  }
}

// The settings of the field are named in the heading when they are not the
// defaults, and the segment check follows them.
TEST(CollectionReport, TheHeadingNamesEverySettingGivenOtherwise) {
  const struct Case {
    std::vector<std::string> given;
    std::string settings;  // after those of a placement and a mend
    std::string segments;  // what the segment check says of itself
  } cases[] = {
      {{}, "", "50-year segments from every year divisible by 25"},
      {{"--correlation", "spearman"}, ", --correlation spearman", "the critical r of p = 0.01 (one-tailed)"},
      {{"--flag-p", "0.05"}, ", --flag-p 0.05", "Flag A: r at lag 0 below 0.235, the critical r of p = 0.05"},
      {{"--flag-p", "0.001"}, ", --flag-p 0.001", "the critical r of p = 0.001 (one-tailed)"},
      {{"--segment-length", "40", "--segment-step", "20"},
       ", --segment-length 40, --segment-step 20",
       "40-year segments from every year divisible by 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    MemoryFileSystem files = region_files();
    std::vector<std::string> arguments{"--date-against", "trees.rwl", "-q"};
    arguments.insert(arguments.end(), c.given.begin(), c.given.end());
    arguments.push_back("site.rwl");
    ASSERT_EQ(run(files, arguments).status, 0);
    const std::string report = files.contents("site.rwl_dating.txt");
    // The text is anchored on both sides: with no setting given, "Dated: " must follow the gain at
    // once, which shows that defaults are not named.
    EXPECT_NE(report.find("--min-gain 1.50" + c.settings + "\r\nDated: "), std::string::npos) << report;
    // The 0.235 of --flag-p 0.05 can be checked by hand: 50 years leave 48 degrees of freedom, the
    // one-tailed t is about 1.677, and 1.677 / sqrt(48 + 1.677 * 1.677) = 0.235.
    EXPECT_NE(report.find(c.segments), std::string::npos);
    // The test for an empty list comes first because the default case has no given[0] to read.
    EXPECT_NE(report.find(c.given.empty() || c.given[0] != "--correlation" ? "\r\nEvery r is Pearson's r, and t = "
                                                                           : "\r\nEvery r is Spearman's rho, "),
              std::string::npos);
  }
}

// Widths in tenths of a millimetre, many of them equal, ranked as Spearman
// ranks them: their mean rank to equal values.
TEST(CollectionReport, SpearmansRhoIsEveryROfTheReport) {
  Collection c = collection();
  // The file is built again from the rounded widths; otherwise the run would read finer values
  // than those ranked below.
  c.file.clear();
  for (size_t k = 0; k < c.widths.size(); ++k) {
    for (double& w : c.widths[k]) w = std::round(w * 10.0) / 10.0;
    c.file += measurement_text("C" + std::to_string(k), c.firsts[k], c.widths[k]);
  }
  MemoryFileSystem files;
  files.add_file("c.rwl", c.file);
  ASSERT_EQ(run(files, {"--date-against", "c.rwl", "--correlation", "spearman", "-q", "c.rwl"}).status, 0);
  // Both runs write their report under the same name, so this text must be taken before the second
  // run replaces it.
  const std::string by_rho = files.contents("c.rwl_dating.txt");
  ASSERT_EQ(run(files, {"--date-against", "c.rwl", "-q", "c.rwl"}).status, 0);
  const std::string by_r = files.contents("c.rwl_dating.txt");

  std::vector<dating::PreparedSeries> prepared;
  std::vector<dating::SeriesIndex> indices;
  for (size_t k = 0; k < c.widths.size(); ++k) {
    const std::vector<double> widths = as_read(c.widths[k]);
    prepared.push_back(dating::prepare_read_series(c.firsts[k], widths));
    indices.push_back(dating::series_index(dating::read_values(c.firsts[k], widths)));
  }
  const dating::MeasurementMaster master(prepared);
  double sum = 0.0;
  for (size_t k = 0; k < prepared.size(); ++k) {
    // Each series' rho with the master of the others, its ranks counted out.
    const dating::Master others = master.without(k);
    const dating::PreparedSeries& s = prepared[k];
    std::vector<double> own, theirs;
    for (size_t i = 0; i < s.residuals.size(); ++i) {
      // The place in the master of the year of residual i, counted from the first residual and not
      // from the first ring. With residuals from 1130 and a master from 1090, residual 5 lies at
      // 45. It is signed because a series may begin before the master of the others does.
      const int64_t at = int64_t{s.residual_first_year()} + static_cast<int64_t>(i) - others.first_year;
      // Years outside the master, or without a value in it, are left out of both lists, which
      // keeps the two paired year by year. The sign is tested before the casts to size_t.
      if (at < 0 || at >= static_cast<int64_t>(others.values.size()) || !others.present[static_cast<size_t>(at)])
        continue;
      own.push_back(s.residuals[i]);
      theirs.push_back(others.values[static_cast<size_t>(at)]);
    }
    const double rho = dating_testing::spearman(own, theirs);
    sum += rho;
    // Anchored at the start of a line, so that it meets the row of the series: identifier, first
    // year, one whole number, then the r that is captured.
    const std::regex placement("\r\nC" + std::to_string(k) + " +" + std::to_string(c.firsts[k]) + " +\\d+ +(\\S+) ");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(by_rho, m, placement)) << k;
    EXPECT_EQ(m[1], three(rho)) << "r now of C" << k;
  }
  const std::map<std::string, std::string> rho = report_figures(by_rho, nullptr);
  const std::map<std::string, std::string> r = report_figures(by_r, nullptr);
  // The mean is taken over the unrounded values and rounded once, as three() prints it.
  EXPECT_EQ(rho.at("intercorrelation"), three(sum / static_cast<double>(prepared.size())));
  EXPECT_EQ(rho.at("rbar"), three(dating::rbar(indices, dating::Correlation::spearman).value));
  EXPECT_EQ(r.at("rbar"), three(dating::rbar(indices).value));
  // Shows that the setting reaches the figure: if both runs used the same correlation, the checks
  // of the two reports could not tell it.
  EXPECT_NE(rho.at("rbar"), r.at("rbar"));
  // The field's own figure is rho whatever the setting.
  EXPECT_EQ(rho.at("intercorrelation as dplR gives it"), r.at("intercorrelation as dplR gives it"));
}

// The closing check on a real file: the intercorrelation as dplR gives it,
// in the summary table, is that of its definition counted out slowly.
TEST(CollectionReport, OnARealFileTheFieldsIntercorrelationIsThatOfItsDefinition) {
  const std::filesystem::path corpus(RINGMEND_CORPUS_DIR);
  // An empty folder name skips the test rather than failing it, so a build without the corpus
  // still passes.
  if (corpus.empty()) GTEST_SKIP() << "no corpus folder given (RINGMEND_CORPUS_DIR)";
  const std::string name = "dplpy_nm580_blank_lines_mid_file.rwl";
  MemoryFileSystem files;
  files.add_file(name, testing_support::slurp(corpus / name));
  ASSERT_EQ(run(files, {"--date-against", name, "--tables", "-q", name}).status, 0);
  std::map<std::string, std::string> figures;
  // The loop keeps the temporary table alive because rows is a data member of it; a member
  // function that returned a reference would not.
  for (const std::vector<std::string>& row : read_tab_table(files.contents(name + "_summary.tsv")).rows)
    figures[row[0]] = row[1];

  NoMessages unsaid;
  const auto series = read_file_series(name, decadal::SeriesKind::measurement, true, files, unsaid);
  // The series are read again through the driver's own reader, so the slow computation starts from
  // the values that the run dated.
  ASSERT_TRUE(series);
  std::vector<dating::ReadValues> read;
  for (const FileSeries& s : *series) read.push_back(dating::read_values(s.first_year, s.values));
  std::vector<size_t> orders;
  const std::vector<double> rho = dating_testing::rho_by_definition(read, orders);
  double sum = 0.0;
  for (const double one : rho) sum += one;
  EXPECT_EQ(figures.at("series"), std::to_string(read.size()));
  // The table holds three decimals, so the printed figure may differ from the exact mean by half a
  // unit of the last one.
  EXPECT_NEAR(std::stod(figures.at("intercorrelation as dplR gives it")), sum / static_cast<double>(rho.size()),
              0.0005);
}

}  // namespace
}  // namespace driver

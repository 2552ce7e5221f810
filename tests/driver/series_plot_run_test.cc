// The bench view of one series, --series-plot, on a file system in memory:
// its bins, its moving window and the master's narrow years are dating's own
// numbers, and an identifier must name one series of a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "dating/marker_years.h"
#include "dating/master.h"
#include "dating/region_file.h"
#include "dating/segment_check.h"
#include "dating/series_index.h"
#include "driver/region_run.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"

namespace driver {
namespace {

using namespace driver_testing;
using testing_support::measurement_text;
using testing_support::MemoryFileSystem;

// The numbers are compared as text with those in the picture, so this must round to the three
// decimals the picture uses.
std::string three(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

TEST(SeriesPlotRun, ShowsTheSeriesBinByBinInAMovingWindowAndBesideTheMaster) {
  // The tree lacks its ring of 1250, so dating has a mend to propose and the picture has something
  // to show around it.
  const PlantedError p = planted(true);
  MemoryFileSystem files = region_files();
  files.add_file("gap.rwl", measurement_text("GAP", p.measured_first, p.measured));
  const RunResult result = run(files, {"--date-against", "trees.rwl", "--series-plot", "GAP", "gap.rwl"});
  ASSERT_EQ(result.status, 0) << result.messages;
  EXPECT_NE(result.shown.find(", series plot to gap.rwl_GAP_series.svg\n"), std::string::npos) << result.shown;
  const std::string svg = files.contents("gap.rwl_GAP_series.svg");

  // The master of the region's trees, and the series, as dating prepares them.
  std::vector<dating::PreparedSeries> trees;
  // Each tree is kept in two forms: prepared for the master that the bins are checked against, and
  // as an index for the narrow years.
  std::vector<dating::SeriesIndex> indices;
  for (int32_t k = 0; k < 12; ++k) {
    const int32_t first = dating_testing::kClimateStart + 35 * k;
    // Start, length and number must repeat those behind trees.rwl. The widths pass through as_read
    // because the run reads them from a file; unrounded widths could change a third decimal.
    const std::vector<double> w = as_read(dating_testing::tree_widths(first, 280, 500 + static_cast<uint32_t>(k)));
    trees.push_back(dating::prepare_read_series(first, w));
    indices.push_back(dating::series_index(dating::read_values(first, w)));
  }
  const dating::Master master = dating::MeasurementMaster(trees).master();
  const dating::PreparedSeries gap = dating::prepare_read_series(p.measured_first, as_read(p.measured));
  dating::SegmentSettings bins;
  // Bins of 20 years, every 10 years, each tried at lags from -5 to 5, which makes the 11 lags
  // asserted below.
  bins.length = 20, bins.step = 10, bins.max_lag = 5;
  std::vector<std::string> r, lag;
  for (const dating::Segment& g : dating::check_segments_at(gap, 0, master, bins).segments) {
    ASSERT_EQ(g.lags.size(), 11u) << g.first_year;
    // Flattened bin by bin and lag by lag, the order in which the picture must hold its elements.
    for (const dating::LaggedR& at : g.lags) r.push_back(three(at.r)), lag.push_back(std::to_string(at.lag));
  }
  EXPECT_EQ(svg_attributes(svg, "bin", "data-r"), r);
  EXPECT_EQ(svg_attributes(svg, "bin", "data-lag"), lag);
  dating::SegmentSettings windows;
  // A window moves on by one year and is tried at lag 0 alone, so each segment is one point of the
  // curve. The length stays at its default.
  windows.step = 1, windows.max_lag = 0;
  EXPECT_EQ(svg_attributes(svg, "r", "data-windows"),
            std::vector<std::string>{
                std::to_string(dating::check_segments_at(gap, 0, master, windows).segments.size())});

  // Around the mend proposed, the master's narrow years: its index in its lowest tenth.
  const std::vector<std::string> mend = svg_attributes(svg, "mend", "data-year");
  ASSERT_EQ(mend.size(), 1u);
  // The year is read from the picture and looked up in the list of mends, so the two outputs can't
  // disagree about it.
  EXPECT_NE(files.contents("gap.rwl_mends.txt").find("GAP insert " + mend[0]), std::string::npos);
  const std::vector<std::string> shown = svg_attributes(svg, "marker", "data-year");
  ASSERT_FALSE(shown.empty());
  std::vector<std::string> narrow;
  // marker_years covers the whole chronology, while the picture shows a stretch around the mend.
  // Cutting the list at the first and last year shown proves that no narrow year between them is
  // missing or added; it doesn't fix how wide the stretch is.
  for (const int32_t year : dating::marker_years(dating::index_chronology(indices))) {
    if (year >= std::stoi(shown.front()) && year <= std::stoi(shown.back())) narrow.push_back(std::to_string(year));
  }
  EXPECT_EQ(shown, narrow);
  EXPECT_LE(std::stoi(shown.front()), std::stoi(mend[0]));
  EXPECT_GE(std::stoi(shown.back()), std::stoi(mend[0]));
}

TEST(SeriesPlotRun, TheIdentifierMustNameOneSeriesOfAFile) {
  const struct Case {
    std::string id;
    int status;
    std::string written;  // the picture, when there is one
    // In the first case the slash, the blank and the star each become an underscore, and the one
    // before "series" makes it two in a row.
    std::string said;
  } cases[] = {
      {"A/B C*", 0, "odd.rwl_A_B_C__series.svg", ""},
      {"TWIN", 1, "",
       "ringmend: odd.rwl: --series-plot TWIN: 2 series of odd.rwl have this identifier; odd.rwl_TWIN_series.svg not "
       "written\n"},
      {"NONE", 1, "", "ringmend: --series-plot NONE names no series of the files dated\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MemoryFileSystem files = region_files();
    // The two series named TWIN differ in years and widths; sharing the identifier is enough for
    // the refusal.
    files.add_file("odd.rwl", measurement_text("A/B C*", 1200, dating_testing::tree_widths(1200, 120, 910)) +
                                  measurement_text("TWIN", 1300, dating_testing::tree_widths(1300, 90, 911)) +
                                  measurement_text("TWIN", 1100, dating_testing::tree_widths(1100, 90, 912)));
    // Even with -q the refusals must reach the messages, and the case that succeeds must leave
    // them empty.
    const RunResult result = run(files, {"--date-against", "trees.rwl", "--series-plot", c.id, "-q", "odd.rwl"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.messages, c.said);
    // All three names are tried in each case, so a picture under a wrong name shows up too. Where
    // none is due, written is empty and matches none of them.
    for (const std::string name : {"odd.rwl_A_B_C__series.svg", "odd.rwl_TWIN_series.svg", "odd.rwl_NONE_series.svg"})
      EXPECT_EQ(files.has(name), name == c.written) << name;
    EXPECT_TRUE(files.has("odd.rwl_dating.txt")) << "the other files are written";
  }
}

}  // namespace
}  // namespace driver

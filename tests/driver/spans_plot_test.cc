// The spans plot: one bar per series at its years, the old position where a
// series moved, the interval where it is given, and an axis that stays
// readable from a few years to thousands.
#include "driver/outputs/spans_plot.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace driver {
namespace {

size_t count(const std::string& svg, const std::string& what) {
  size_t n = 0;
  for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> all(const std::string& svg, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

TEST(SpansPlot, ABarPerSeriesAtItsNewYearsAndTheOldOnesWhereItMoved) {
  const std::vector<SeriesSpan> series = {
      {"A", 100, 1900, 1921},  // moved
      {"B", 51, 1950, 1950},   // kept its years
      {"EMPTY", 0, 1995, 2011},
  };
  const std::string svg = spans_svg("site.rwl", series, PlotInterval{1950, 1999, 2});
  EXPECT_EQ(all(svg, "class=\"bar\" data-id=\"([^\"]*)\""), (std::vector<std::string>{"A", "B", "EMPTY"}));
  EXPECT_EQ(all(svg, "class=\"bar\"[^>]*data-first=\"([^\"]*)\""), (std::vector<std::string>{"1921", "1950", "2011"}));
  EXPECT_EQ(all(svg, "class=\"bar\"[^>]*data-last=\"([^\"]*)\""), (std::vector<std::string>{"2020", "2000", "2010"}));
  EXPECT_EQ(count(svg, "class=\"old\""), 1u);
  EXPECT_EQ(all(svg, "class=\"interval\" data-first=\"([^\"]*)\""), std::vector<std::string>{"1950"});
  EXPECT_EQ(all(svg, "class=\"interval\"[^>]*data-last=\"([^\"]*)\""), std::vector<std::string>{"1999"});
  EXPECT_EQ(count(svg, "class=\"label\""), 3u);
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_EQ(svg.find("<script"), std::string::npos);
}

TEST(SpansPlot, TheIntervalLiesOverItsYearsOnTheAxis) {
  const std::vector<SeriesSpan> series = {{"A", 100, 1900, 1900}};
  const std::string svg = spans_svg("x", series, PlotInterval{1950, 1999, 1});
  // The axis runs 1900..2000 over x 90..980: 1950 stands at 535, the end of 1999 at 980.
  EXPECT_NE(svg.find("class=\"interval\" data-first=\"1950\" data-last=\"1999\" x=\"535.00\" y=\"74.00\" width=\"445.00\""),
            std::string::npos);
  EXPECT_NE(svg.find("<text x=\"535.00\" y=\"65.00\" stroke=\"none\" fill=\"#2d3748\">1950</text>"), std::string::npos);
}

TEST(SpansPlot, WithoutAnIntervalNothingIsShaded) {
  const std::vector<SeriesSpan> series = {{"A", 0, 1900, 1900}};
  const std::string svg = spans_svg("x", series, std::nullopt);
  EXPECT_EQ(count(svg, "class=\"interval\""), 0u);
  EXPECT_NE(svg.find("no common interval"), std::string::npos);
}

TEST(SpansPlot, TwoThousandSeriesGetThinBarsAndFewerLabels) {
  std::vector<SeriesSpan> series;
  for (int k = 0; k < 2000; ++k) {
    const int32_t first = 1500 + k % 400;
    series.push_back({std::to_string(k), 100 + k % 300, first, first});
  }
  const std::string svg = spans_svg("many", series, PlotInterval{1800, 1850, 500});
  EXPECT_EQ(count(svg, "class=\"bar\""), 2000u);
  EXPECT_EQ(count(svg, "class=\"old\""), 0u);
  const size_t labels = count(svg, "class=\"label\"");
  EXPECT_GE(labels, 100u);
  EXPECT_LE(labels, 200u);
  EXPECT_NE(svg.find("height=\"1.00\" fill=\"#2b6cb0\""), std::string::npos);  // one pixel a bar
}

TEST(SpansPlot, TickSteps) {
  const std::vector<std::tuple<int64_t, int64_t>> cases = {
      {1, 10}, {129, 10}, {130, 50}, {649, 50}, {650, 100}, {1300, 500}, {6500, 1000}, {4294967296, 500000000}};
  for (const auto& [years, step] : cases) EXPECT_EQ(tick_step(years, 12), step) << years;
}

TEST(SpansPlot, ExtremeYearsStayInThePicture) {
  const std::vector<SeriesSpan> series = {{"LOW", 5000, INT32_MIN, INT32_MIN}, {"HIGH", 3, INT32_MAX - 2, 0}};
  const std::string svg = spans_svg("x", series, std::nullopt);
  for (const std::string& x : all(svg, " x=\"(-?[0-9.]+)\"")) {
    EXPECT_GE(std::stod(x), 0.0);
    EXPECT_LE(std::stod(x), 1000.0);
  }
}

TEST(SpansPlot, TextIsEscapedAndOldBytesAreLatin1) {
  const std::vector<SeriesSpan> series = {{"A&<\">", 1, 1, 1}, {"\xE9t\x01", 1, 1, 1}, {"\xC3\xA9t", 1, 1, 1}};
  const std::string svg = spans_svg("a&b.rwl", series, std::nullopt);
  EXPECT_NE(svg.find("data-id=\"A&amp;&lt;&quot;&gt;\""), std::string::npos);
  EXPECT_NE(svg.find("data-id=\"&#233;t?\""), std::string::npos);
  EXPECT_NE(svg.find("data-id=\"\xC3\xA9t\""), std::string::npos);
  EXPECT_NE(svg.find("a&amp;b.rwl"), std::string::npos);
}

}  // namespace
}  // namespace driver

// The spans plot: one bar per series at its years, the old position where a
// series moved, the interval where it is given, and an axis that stays
// readable from a few years to thousands.
#include "driver/outputs/spans_plot.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "driver/outputs/plot_axes.h"

namespace driver {
namespace {

// Draws spans plots as SVG text and checks them by searching that text; a whole picture is
// compared only with another one drawn in the same test. Each test builds SeriesSpan rows, hands
// them to spans_svg or dating_spans_svg, and reads attributes back through count, all and
// number_of. The expected positions rest on one scale: a year starts at its own number and ends
// where the next one starts, and the axis runs from x 90 to x 980. The patterns depend on the
// order in which an element's attributes are written.
size_t count(const std::string& svg, const std::string& what) {
  size_t n = 0;
  for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
  return n;
}

// Gives the first bracketed group of each match, in the order of the text, so a pattern needs such
// a group. The patterns cross attributes with [^>]*, which keeps a match inside one tag.
std::vector<std::string> all(const std::string& svg, const std::string& pattern) {
  std::vector<std::string> found;
  // The iterators keep a pointer to the regex, so it has to be a named object that lives as long
  // as the loop.
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

TEST(SpansPlot, ABarPerSeriesAtItsNewYearsAndTheOldOnesWhereItMoved) {
  // The numbers after the id are the length, the old first year and the new one. The last year is
  // first + length - 1: A ends in 1921 + 100 - 1 = 2020, B in 1950 + 51 - 1 = 2000, and EMPTY,
  // which has no years, in 2010, one before its first.
  const std::vector<SeriesSpan> series = {
      {"A", 100, 1900, 1921},  // moved
      {"B", 51, 1950, 1950},   // kept its years
      {"EMPTY", 0, 1995, 2011},
  };
  const std::string svg = spans_svg("site.rwl", series, PlotInterval{1950, 1999, 2});
  EXPECT_EQ(all(svg, "class=\"bar\" data-id=\"([^\"]*)\""), (std::vector<std::string>{"A", "B", "EMPTY"}));
  EXPECT_EQ(all(svg, "class=\"bar\"[^>]*data-first=\"([^\"]*)\""), (std::vector<std::string>{"1921", "1950", "2011"}));
  EXPECT_EQ(all(svg, "class=\"bar\"[^>]*data-last=\"([^\"]*)\""), (std::vector<std::string>{"2020", "2000", "2010"}));
  // Only A gets an old bar: B kept its years, and EMPTY went from 1995 to 2011 but has no years to
  // show at the old place.
  EXPECT_EQ(count(svg, "class=\"old\""), 1u);
  EXPECT_EQ(all(svg, "class=\"interval\" data-first=\"([^\"]*)\""), std::vector<std::string>{"1950"});
  EXPECT_EQ(all(svg, "class=\"interval\"[^>]*data-last=\"([^\"]*)\""), std::vector<std::string>{"1999"});
  EXPECT_EQ(count(svg, "class=\"label\""), 3u);
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_EQ(svg.find("<script"), std::string::npos);
}

TEST(SpansPlot, TheIntervalLiesOverItsYearsOnTheAxis) {
  // The 890 units of the axis over 100 years make 8.9 a year, so 1950 starts at 90 + 50 * 8.9 =
  // 535 and the fifty years of the interval are 445 wide.
  const std::vector<SeriesSpan> series = {{"A", 100, 1900, 1900}};
  const std::string svg = spans_svg("x", series, PlotInterval{1950, 1999, 1});
  // The axis runs 1900..2000 over x 90..980: 1950 stands at 535, the end of 1999 at 980.
  EXPECT_NE(svg.find(
                "class=\"interval\" data-first=\"1950\" data-last=\"1999\" x=\"535.00\" y=\"74.00\" width=\"445.00\""),
            std::string::npos);
  // The axis label of 1950 has the same x as the left edge of the interval, which ties the shading
  // to the axis.
  EXPECT_NE(svg.find("<text x=\"535.00\" y=\"65.00\" stroke=\"none\" fill=\"#2d3748\">1950</text>"), std::string::npos);
}

TEST(SpansPlot, WithoutAnIntervalNothingIsShaded) {
  // The only series has no years either, so the axis must be laid out with nothing to span.
  const std::vector<SeriesSpan> series = {{"A", 0, 1900, 1900}};
  const std::string svg = spans_svg("x", series, std::nullopt);
  EXPECT_EQ(count(svg, "class=\"interval\""), 0u);
  EXPECT_NE(svg.find("no common interval"), std::string::npos);
}

TEST(SpansPlot, TwoThousandSeriesGetThinBarsAndFewerLabels) {
  std::vector<SeriesSpan> series;
  // First years run from 1500 to 1899 and lengths from 100 to 399. Old and new first years are
  // equal, so no old bar may appear.
  for (int k = 0; k < 2000; ++k) {
    const int32_t first = 1500 + k % 400;
    series.push_back({std::to_string(k), 100 + k % 300, first, first});
  }
  const std::string svg = spans_svg("many", series, PlotInterval{1800, 1850, 500});
  EXPECT_EQ(count(svg, "class=\"bar\""), 2000u);
  EXPECT_EQ(count(svg, "class=\"old\""), 0u);
  // Between 100 and 200 labels for 2000 rows is a label on about every tenth to twentieth row; the
  // exact step is left open.
  const size_t labels = count(svg, "class=\"label\"");
  EXPECT_GE(labels, 100u);
  EXPECT_LE(labels, 200u);
  EXPECT_NE(svg.find("height=\"1.00\" fill=\"#2b6cb0\""), std::string::npos);  // one pixel a bar
}

TEST(SpansPlot, TickSteps) {
  // The steps go 10, 50, 100, 500 and so on, and the cases sit on either side of a change: with at
  // most 12 whole steps, 129 / 10 = 12 keeps 10, while 130 / 10 = 13 moves on to 50. The last case
  // is 2^32, as many years as int32_t can tell apart, which is why the count is an int64_t.
  const std::vector<std::tuple<int64_t, int64_t>> cases = {{1, 10},      {129, 10},
                                                           {130, 50},    {649, 50},
                                                           {650, 100},   {1300, 500},
                                                           {6500, 1000}, {4294967296, 500000000}};
  for (const auto& [years, step] : cases) EXPECT_EQ(tick_step(years, 12), step) << years;
}

TEST(SpansPlot, ExtremeYearsStayInThePicture) {
  // LOW starts in the lowest year there is; HIGH moves to year 0 from the three highest. The end
  // of INT32_MAX is the start of the year after it, which int32_t cannot hold, so positions need
  // wider arithmetic.
  const std::vector<SeriesSpan> series = {{"LOW", 5000, INT32_MIN, INT32_MIN}, {"HIGH", 3, INT32_MAX - 2, 0}};
  const std::string svg = spans_svg("x", series, std::nullopt);
  // The blank before x keeps longer attribute names that end in x out, and the optional minus lets
  // a negative position reach the check instead of slipping past the pattern.
  for (const std::string& x : all(svg, " x=\"(-?[0-9.]+)\"")) {
    EXPECT_GE(std::stod(x), 0.0);
    EXPECT_LE(std::stod(x), 1000.0);
  }
}

TEST(SpansPlot, TextIsEscapedAndOldBytesAreLatin1) {
  // The byte E9 before a t is not well-formed UTF-8, so it is read as Latin-1 and written as
  // &#233;, and the control byte becomes a question mark. C3 A9 is well-formed and passes
  // unchanged.
  const std::vector<SeriesSpan> series = {{"A&<\">", 1, 1, 1}, {"\xE9t\x01", 1, 1, 1}, {"\xC3\xA9t", 1, 1, 1}};
  const std::string svg = spans_svg("a&b.rwl", series, std::nullopt);
  EXPECT_NE(svg.find("data-id=\"A&amp;&lt;&quot;&gt;\""), std::string::npos);
  EXPECT_NE(svg.find("data-id=\"&#233;t?\""), std::string::npos);
  EXPECT_NE(svg.find("data-id=\"\xC3\xA9t\""), std::string::npos);
  EXPECT_NE(svg.find("a&amp;b.rwl"), std::string::npos);
}

// With no match, at(0) throws and the test fails, rather than reading beyond an empty list. With
// several, the first in the text counts.
double number_of(const std::string& svg, const std::string& pattern) { return std::stod(all(svg, pattern).at(0)); }

SeriesSpan marked_series() {
  SeriesSpan s{"A", 100, 1900, 1900};
  // A segment holds its first and last year, its lag and its r; a mend its year, its kind and the
  // years to look at. The second of each pair is the special case: lag 0, and no years to look at.
  s.flagged = {{1925, 1949, -1, 0.45}, {1975, 1999, 0, 0.12}};
  s.mends = {{1950, dating::MendKind::insert, {1950, 1947, 1952}}, {1980, dating::MendKind::merge}};
  return s;
}

TEST(SpansPlot, FlaggedSegmentsRunAlongTheBarAndMendsCrossItsRow) {
  // B has the same years and no marks, so a mark drawn for the wrong series would show in the
  // lists below.
  const std::vector<SeriesSpan> series = {marked_series(), {"B", 100, 1900, 1900}};
  const std::string svg = dating_spans_svg("x", series, "m", PlotInterval{1900, 1999, 1});
  EXPECT_EQ(all(svg, "class=\"flagged\" data-id=\"([^\"]*)\""), (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(all(svg, "class=\"flagged\"[^>]*data-first=\"([^\"]*)\""), (std::vector<std::string>{"1925", "1975"}));
  EXPECT_EQ(all(svg, "class=\"flagged\"[^>]*data-last=\"([^\"]*)\""), (std::vector<std::string>{"1949", "1999"}));
  // The axis runs 1900..2000 over x 90..980: 1925 stands at 312.5, the end of 1949 at 535.
  // Each with the lag it fits best at, its sign shown, and the r there; a flag A alone, at lag 0.
  EXPECT_EQ(all(svg, "class=\"flagged\"[^>]*data-lag=\"([^\"]*)\""), (std::vector<std::string>{"-1", "0"}));
  EXPECT_EQ(all(svg, "class=\"flagged\"[^>]*data-r=\"([^\"]*)\""), (std::vector<std::string>{"0.450", "0.120"}));
  EXPECT_NE(svg.find("data-lag=\"-1\" data-r=\"0.450\" x=\"312.50\""), std::string::npos);
  // The 25 years from 1925 to 1949 at 8.9 each: 535 - 312.5 = 222.5.
  EXPECT_NE(svg.find("width=\"222.50\""), std::string::npos);
  EXPECT_NE(svg.find("<title>A: flagged 1925 to 1949: best at lag -1, r 0.450</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>A: flagged 1975 to 1999: r 0.120 where it stands</title>"), std::string::npos);
  EXPECT_EQ(all(svg, "class=\"flagged-label\"[^>]*>([^<]*)<"), (std::vector<std::string>{"-1 r 0.450", "0 r 0.120"}));
  // These read the first bar and the first segment, both A's. The strict comparisons want some of
  // the bar to show above and below the mark.
  const double bar_y = number_of(svg, "class=\"bar\"[^>]* y=\"([^\"]*)\"");
  const double bar_bottom = bar_y + number_of(svg, "class=\"bar\"[^>]* height=\"([^\"]*)\"");
  const double mark_y = number_of(svg, "class=\"flagged\"[^>]* y=\"([^\"]*)\"");
  EXPECT_GT(mark_y, bar_y);
  EXPECT_LT(mark_y + number_of(svg, "class=\"flagged\"[^>]* height=\"([^\"]*)\""), bar_bottom);

  EXPECT_EQ(all(svg, "class=\"mend\" data-id=\"([^\"]*)\""), (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(all(svg, "class=\"mend\"[^>]*data-kind=\"([^\"]*)\""), (std::vector<std::string>{"insert", "merge"}));
  EXPECT_EQ(all(svg, "class=\"mend\"[^>]*data-year=\"([^\"]*)\""), (std::vector<std::string>{"1950", "1980"}));
  // Each with its year and its list of years to look at, the most likely first.
  EXPECT_EQ(all(svg, "class=\"mend\"[^>]*data-looks=\"([^\"]*)\""), (std::vector<std::string>{"1950 1947 1952", ""}));
  EXPECT_NE(svg.find("<title>A: insert at 1950; look at 1950, 1947, 1952</title></line>"), std::string::npos);
  EXPECT_NE(svg.find("<title>A: merge at 1980</title></line>"), std::string::npos);
  EXPECT_EQ(all(svg, "class=\"mend-label\"[^>]*>([^<]*)<"), (std::vector<std::string>{"insert 1950", "merge 1980"}));
  // Equal x at both ends makes the tick upright. Exact comparison of doubles works because both
  // are parsed from written decimals.
  const double tick_x = number_of(svg, "class=\"mend\"[^>]* x1=\"([^\"]*)\"");
  EXPECT_EQ(tick_x, number_of(svg, "class=\"mend\"[^>]* x2=\"([^\"]*)\""));
  EXPECT_GT(tick_x, 535.0);  // within 1950, which runs from 535 to 543.9
  EXPECT_LT(tick_x, 543.9);
  // y grows downwards in SVG, so a tick that crosses the bar starts at or above its smaller y and
  // ends at or below its larger one.
  EXPECT_LE(number_of(svg, "class=\"mend\"[^>]* y1=\"([^\"]*)\""), bar_y);
  EXPECT_GE(number_of(svg, "class=\"mend\"[^>]* y2=\"([^\"]*)\""), bar_bottom);
}

// A whole shift proposed is an arrow from the bar's first year to the new
// place's, along that place, labelled with its size and sign.
TEST(SpansPlot, AWholeShiftIsAnArrowLabelledWithItsSize) {
  std::vector<SeriesSpan> series = {{"A", 100, 1900, 1900}, {"B", 100, 1900, 1900}};
  // 1863 - 1900 = -37 and 1901 - 1900 = +1. The second also covers the plus sign and the singular
  // "year" in the title.
  series[0].proposed_first = 1863;
  series[1].proposed_first = 1901;
  const std::string svg = dating_spans_svg("x", series, "m", PlotInterval{1800, 1999, 1});
  EXPECT_EQ(all(svg, "class=\"shift\"[^>]*data-shift=\"([^\"]*)\""), (std::vector<std::string>{"-37", "+1"}));
  EXPECT_EQ(all(svg, "class=\"shift-label\"[^>]*>([^<]*)<"), (std::vector<std::string>{"-37", "+1"}));
  EXPECT_NE(svg.find("<title>A: moved whole by -37 years</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>B: moved whole by +1 year</title>"), std::string::npos);
  // The arrow of A runs from its bar's first year to its proposed place's, and ends there in its head.
  const std::string bar_x = all(svg, "class=\"bar\" data-id=\"A\"[^>]* x=\"([^\"]*)\"")[0];
  const std::string proposed_x = all(svg, "class=\"proposed\" data-id=\"A\"[^>]* x=\"([^\"]*)\"")[0];
  const std::string path = all(svg, "class=\"shift\"[^>]*d=\"([^\"]*)\"")[0];
  // The coordinates are compared as text, so the path must round them as the bars do; the blank
  // after the number keeps a longer number from matching.
  EXPECT_TRUE(path.starts_with("M" + bar_x + " ")) << path;
  // Two line commands end at the proposed x, one for the shaft and one for the tip of the head.
  EXPECT_EQ(count(path, "L" + proposed_x + " "), 2u) << path;
  EXPECT_NE(svg.find("arrows: whole shifts proposed"), std::string::npos);
}

// Marks within the bars' years leave every other byte of the picture as it is.
TEST(SpansPlot, MarksAddTheirOwnLinesAndALegendOnly) {
  const std::vector<SeriesSpan> plain = {{"A", 100, 1900, 1900}};
  const std::vector<SeriesSpan> marked = {marked_series()};
  const std::string legend_marks = "; red along a bar: flagged segments; ticks: proposed mends";
  // Both drawing functions are held to the rule. The two lists are compared by index, so they must
  // keep the same order.
  const std::vector<std::string> pictures = {dating_spans_svg("x", marked, "m", PlotInterval{1900, 1999, 1}),
                                             spans_svg("x", marked, std::nullopt)};
  const std::vector<std::string> expected = {dating_spans_svg("x", plain, "m", PlotInterval{1900, 1999, 1}),
                                             spans_svg("x", plain, std::nullopt)};
  for (size_t k = 0; k < pictures.size(); ++k) {
    // Takes out each flagged or mend element with the rest of its line. The labels have classes of
    // their own that the pattern does not name, so they go only because they stand on the same
    // line.
    std::string without = std::regex_replace(pictures[k], std::regex("<[a-z]+ class=\"(flagged|mend)\"[^\n]*\n"), "");
    // Must stop the test when the legend is not there, as erase throws when it is given npos.
    ASSERT_NE(without.find(legend_marks), std::string::npos) << k;
    without.erase(without.find(legend_marks), legend_marks.size());
    EXPECT_EQ(without, expected[k]) << k;
  }
}

TEST(SpansPlot, MarksBeyondTheBarStayInThePicture) {
  SeriesSpan s{"A", 100, 1900, 1900};
  s.flagged = {{1949, 1925}, {INT32_MIN, INT32_MIN + 5}};  // given last to first; far away
  s.mends = {{INT32_MAX, dating::MendKind::merge}};
  const std::string svg = dating_spans_svg("x", std::vector<SeriesSpan>{s}, "m", PlotInterval{1900, 1999, 1});
  // data-first gives the lower year of the reversed segment, and the true year of the far one
  // although its mark is drawn inside the picture.
  EXPECT_EQ(all(svg, "class=\"flagged\"[^>]*data-first=\"([^\"]*)\""),
            (std::vector<std::string>{"1925", std::to_string(INT32_MIN)}));
  // A segment drawn from 1949 back to 1925 would have a negative width.
  for (const std::string& width : all(svg, " width=\"(-?[0-9.]+)\"")) EXPECT_GE(std::stod(width), 0.0);
  // x[12]? takes in the ends of lines, x1 and x2, beside the x of rectangles and text.
  for (const std::string& x : all(svg, " x[12]?=\"(-?[0-9.]+)\"")) {
    EXPECT_GE(std::stod(x), 0.0);
    EXPECT_LE(std::stod(x), 1000.0);
  }
}

}  // namespace
}  // namespace driver

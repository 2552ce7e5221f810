/*
 * Draws one series against its master as an SVG of three panels, one below the other: r by bin and
 * lag, r in a moving window, and the two indices side by side. The first two share one geometry
 * over all the years of the series, so a year stands at the same x in both. The third has a
 * geometry of its own, narrowed to the years around the mends, and must be drawn with the axis
 * made from it. Each panel is built as a group from a given top, and series_plot_svg stacks them
 * with captions and axes between. Year ranges are pairs whose second year is the first one left
 * out.
 */
#include "driver/outputs/series_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "driver/outputs/plot_axes.h"
#include "driver/outputs/report_columns.h"
#include "driver/outputs/svg_element.h"

namespace driver {

namespace {

constexpr double kWidth = 1000;
constexpr double kLagRow = 14;         // the height of a lag's row of cells
constexpr double kWindowHeight = 120;  // of the panel of r in a moving window
constexpr double kBesideHeight = 160;  // of the panel of the series beside the master
constexpr double kPanelGap = 58;       // from a panel's foot to the next one's top: its axis and heading
constexpr int32_t kAroundMend = 20;    // years shown either side of the years to look at

const char* const kSeriesColour = "#2b6cb0";
const char* const kMasterColour = "#1a202c";
const char* const kMarkerColour = "#f6c343";
const char* const kMendColour = "#c53030";

// Blue for a positive r, red for a negative one, the deeper the stronger.
std::string r_colour(double r) {
  const double t = std::clamp(std::fabs(r), 0.0, 1.0);
  const int full[3] = {r >= 0 ? 0x2b : 0xc5, r >= 0 ? 0x6c : 0x30, r >= 0 ? 0xb0 : 0x30};
  char text[8];
  int part[3];
  for (int k = 0; k < 3; ++k) part[k] = static_cast<int>(std::lround(255 - (255 - full[k]) * t));
  std::snprintf(text, sizeof text, "#%02x%02x%02x", part[0], part[1], part[2]);
  return text;
}

SvgElement words_at(double y, const char* size, std::string_view text) {
  SvgElement words("text");
  words.attr("x", kPlotLeft).attr("y", y).attr("font-size", size).text(text);
  return words;
}

// SVG viewers show a title child as a hint over its element. The element is taken by value, so the
// caller's own stays without the title.
SvgElement titled(SvgElement element, std::string_view says) {
  SvgElement title("title");
  return element.add(title.text(says));
}

// The years of the series that the first two panels stand on.
std::pair<int64_t, int64_t> series_years(const dating::SeriesBench& b) {
  int64_t first = INT64_MAX, end = INT64_MIN;
  const auto cover = [&](int64_t from, int64_t to) { first = std::min(first, from), end = std::max(end, to + 1); };
  if (!b.index.values.empty()) cover(b.index.first_year, b.index.end_year() - 1);
  for (const dating::SegmentReport* r : {&b.bins, &b.windows}) {
    for (const dating::Segment& g : r->segments) cover(g.first_year, g.last_year);
  }
  return first < end ? std::pair{first, end} : std::pair<int64_t, int64_t>{0, 10};
}

// Each bin over the middle half of its years, so that bins overlapping by
// half tile the row; its best lag outlined.
SvgElement lags_panel(const PlotGeometry& g, const dating::SegmentReport& bins, double top) {
  SvgElement panel = SvgElement::group("g");
  panel.attr("class", "lags").attr("font-size", "10");
  for (int32_t lag = -dating::kBenchLags; lag <= dating::kBenchLags; ++lag) {
    SvgElement label("text");
    label.attr("x", kPlotLeft - 6).attr("y", top + (lag + dating::kBenchLags + 0.75) * kLagRow);
    panel.add(label.attr("text-anchor", "end").text(lag > 0 ? "+" : "").text(std::to_string(lag)));
  }
  for (const dating::Segment& bin : bins.segments) {
    // A bin from 1900 to 1919 has a quarter of 5 and is drawn from 1905 to 1915; the next, 1910 to
    // 1929, starts at 1915 where this one ends. The sum is made in 64 bits.
    const int64_t quarter = (int64_t{bin.last_year} - bin.first_year + 1) / 4;
    const double x = g.x(bin.first_year + quarter), width = g.x(bin.last_year + 1 - quarter) - x;
    for (const dating::LaggedR& at : bin.lags) {
      const double y = top + (at.lag + dating::kBenchLags) * kLagRow;
      SvgElement cell("rect");
      cell.attr("class", "bin").attr("data-first", bin.first_year).attr("data-last", bin.last_year);
      cell.attr("data-lag", at.lag).attr("data-r", three_decimals(at.r));
      cell.attr("x", x).attr("y", y).attr("width", width).attr("height", kLagRow).attr("fill", r_colour(at.r));
      const std::string says = std::to_string(bin.first_year) + " to " + std::to_string(bin.last_year) + ", lag " +
                               std::to_string(at.lag) + ": r " + three_decimals(at.r);
      panel.add(titled(cell, says));
    }
    // Without flag_b the outline goes to lag 0, whatever best_lag holds. It is added after the
    // bin's cells because SVG paints later elements over earlier ones.
    const int32_t best = bin.flag_b ? bin.best_lag : 0;
    SvgElement outline("rect");
    outline.attr("class", "best").attr("data-first", bin.first_year).attr("data-lag", best);
    outline.attr("x", x).attr("y", top + (best + dating::kBenchLags) * kLagRow).attr("width", width);
    panel.add(outline.attr("height", kLagRow).attr("fill", "none").attr("stroke", "#1a202c"));
  }
  return panel;
}

// y of `value` in a panel from `top`, `height` high, over `lo` to `hi`.
double y_of(double value, double lo, double hi, double top, double height) {
  return top + height * (hi - value) / (hi - lo);
}

// "x,y" after the points of a polyline.
void add_point(std::string& points, double x, double y) {
  if (!points.empty()) points += ' ';
  points.append(svg_length(x)).append(",").append(svg_length(y));
}

SvgElement guide(double y, std::string_view dash) {
  SvgElement line = plot_line(kPlotLeft, y, kPlotRight, y);
  return line.attr("stroke", "#a0aec0").attr("stroke-dasharray", dash);
}

// r of each window at its middle year, from -1 to 1; the critical r dashed.
SvgElement window_panel(const PlotGeometry& g, const dating::SegmentReport& windows, double top, double critical_r) {
  SvgElement panel = SvgElement::group("g");
  panel.attr("class", "window");
  for (const int r : {-1, 0, 1}) {
    SvgElement label("text");
    label.attr("x", kPlotLeft - 6).attr("y", y_of(r, -1, 1, top, kWindowHeight) + 4).attr("font-size", "10");
    panel.add(label.attr("text-anchor", "end").text(std::to_string(r)));
  }
  panel.add(guide(y_of(0, -1, 1, top, kWindowHeight), "none"));
  // Only the positive critical r gets a line; there is none at its negative.
  panel.add(guide(y_of(critical_r, -1, 1, top, kWindowHeight), "4 3"));
  std::string points;
  for (const dating::Segment& w : windows.segments) {
    // The last year counts in full, hence the + 1: a window from 1900 to 1949 has its point at the
    // start of 1925.
    const double x = (g.x(w.first_year) + g.x(int64_t{w.last_year} + 1)) / 2;  // the window's middle
    add_point(points, x, y_of(w.r, -1, 1, top, kWindowHeight));
  }
  SvgElement line("polyline");
  line.attr("class", "r").attr("data-windows", static_cast<int64_t>(windows.segments.size()));
  panel.add(line.attr("points", points).attr("fill", "none").attr("stroke", kSeriesColour).attr("stroke-width", "1.5"));
  return panel;
}

// The years of the third panel: around the years to look at of the mends,
// within the series' own; all of them without a mend.
std::pair<int64_t, int64_t> beside_years(std::span<const PlottedMend> mends, std::pair<int64_t, int64_t> series) {
  if (mends.empty()) return series;
  int64_t first = INT64_MAX, end = INT64_MIN;
  for (const PlottedMend& m : mends) {
    first = std::min<int64_t>(first, std::min(m.look_first, m.year) - kAroundMend);
    end = std::max<int64_t>(end, std::max(m.look_last, m.year) + kAroundMend + 1);
  }
  first = std::max(first, series.first), end = std::min(end, series.second);
  return first < end ? std::pair{first, end} : series;
}

// The values of `years` in [first, end) as a polyline over `lo`..`hi`.
std::string points_of(const PlotGeometry& g, int64_t from, std::span<const double> values,
                      std::span<const uint8_t> present, std::pair<int64_t, int64_t> years, double lo, double hi,
                      double top) {
  std::string points;
  for (size_t i = 0; i < values.size(); ++i) {
    const int64_t year = from + static_cast<int64_t>(i);
    if (year < years.first || year >= years.second || (!present.empty() && present[i] == 0)) continue;
    const double x = (g.x(year) + g.x(year + 1)) / 2;
    add_point(points, x, y_of(values[i], lo, hi, top, kBesideHeight));
  }
  return points;
}

// The range of the values of both over `years`, a little wider.
std::pair<double, double> value_range(const dating::SeriesBench& b, std::pair<int64_t, int64_t> years) {
  double lo = INFINITY, hi = -INFINITY;
  const auto take = [&](int64_t from, std::span<const double> values, std::span<const uint8_t> present) {
    for (size_t i = 0; i < values.size(); ++i) {
      const int64_t year = from + static_cast<int64_t>(i);
      if (year < years.first || year >= years.second || (!present.empty() && present[i] == 0)) continue;
      lo = std::min(lo, values[i]), hi = std::max(hi, values[i]);
    }
  };
  take(b.index.first_year, b.index.values, {});
  take(b.master_index.first_year, b.master_index.values, b.master_index.present);
  // y_of needs two different ends: a single value, or equal ones, gets 1 on either side, and no
  // value at all gives 0 to 2. Otherwise values from 0.4 to 1.6 give 0.34 to 1.66.
  if (!(lo < hi)) return {lo < INFINITY ? lo - 1 : 0, lo < INFINITY ? lo + 1 : 2};
  const double margin = (hi - lo) * 0.05;
  return {lo - margin, hi + margin};
}

void add_years_marked(SvgElement& panel, const PlotGeometry& g, const dating::SeriesBench& b,
                      std::span<const PlottedMend> mends, std::pair<int64_t, int64_t> years, double top) {
  // The master's narrow years may lie anywhere in its span, so those outside the panel's years are
  // passed over.
  for (const int32_t year : b.markers) {
    if (year < years.first || year >= years.second) continue;
    SvgElement marker("rect");
    marker.attr("class", "marker").attr("data-year", year).attr("x", g.x(year)).attr("y", top);
    marker.attr("width", g.x(int64_t{year} + 1) - g.x(year)).attr("height", kBesideHeight).attr("fill", kMarkerColour);
    panel.add(titled(marker.attr("fill-opacity", "0.6"), "narrow year of the master: " + std::to_string(year)));
  }
  for (const PlottedMend& m : mends) {
    // The middle of the year, where points_of also puts its values, so the line crosses the curves
    // at that year's points.
    const double x = (g.x(m.year) + g.x(int64_t{m.year} + 1)) / 2;
    SvgElement mend("line");
    mend.attr("class", "mend").attr("data-kind", dating::mend_word(m.kind)).attr("data-year", m.year);
    mend.attr("x1", x).attr("y1", top).attr("x2", x).attr("y2", top + kBesideHeight);
    const std::string says = std::string(dating::mend_word(m.kind)) + " at " + std::to_string(m.year) + ", look at " +
                             std::to_string(m.look_first) + " to " + std::to_string(m.look_last);
    panel.add(titled(mend.attr("stroke", kMendColour).attr("stroke-width", "1.5"), says));
  }
}

SvgElement beside_panel(const PlotGeometry& g, const dating::SeriesBench& b, std::span<const PlottedMend> mends,
                        std::pair<int64_t, int64_t> years, double top) {
  SvgElement panel = SvgElement::group("g");
  panel.attr("class", "beside");
  // The order is the order of painting: the marked years lie beneath both curves, and the series
  // lies over the master.
  add_years_marked(panel, g, b, mends, years, top);
  // One range for both curves, so that their heights can be compared directly.
  const auto [lo, hi] = value_range(b, years);
  const auto line = [&](const char* what, const char* colour, const std::string& points) {
    SvgElement l("polyline");
    l.attr("class", what).attr("points", points).attr("fill", "none").attr("stroke", colour);
    return l.attr("stroke-width", "1.2");
  };
  const dating::IndexChronology& m = b.master_index;
  panel.add(line("master", kMasterColour, points_of(g, m.first_year, m.values, m.present, years, lo, hi, top)));
  panel.add(line("series", kSeriesColour, points_of(g, b.index.first_year, b.index.values, {}, years, lo, hi, top)));
  return panel;
}

}  // namespace

std::string series_plot_svg(const SeriesPlotWords& words, const dating::SeriesBench& bench,
                            std::span<const PlottedMend> mends, double critical_r) {
  const auto span = series_years(bench);
  // One row is asked for because only the years' x positions are used here; the panels set their
  // own heights.
  const PlotGeometry g = plot_geometry(span.first, span.second, 1);
  const auto around = beside_years(mends, span);
  const PlotGeometry near = plot_geometry(around.first, around.second, 1);
  // Each top follows from the panel above it. With lags from -5 to +5 the cells take 11 rows of
  // 14, or 154, so the window panel starts at 74 + 154 + 58 = 286, the third panel at 464, and the
  // picture is 664 high.
  const double lags_top = 74, window_top = lags_top + (2 * dating::kBenchLags + 1) * kLagRow + kPanelGap;
  const double beside_top = window_top + kWindowHeight + kPanelGap, height = beside_top + kBesideHeight + 40;
  SvgElement svg = SvgElement::group("svg");
  svg.attr("xmlns", "http://www.w3.org/2000/svg").attr("width", kWidth).attr("height", height);
  svg.attr("viewBox", "0 0 " + svg_length(kWidth) + " " + svg_length(height)).attr("font-family", "sans-serif");
  // The white ground has to come first, or it would cover what is drawn before it.
  svg.add(SvgElement("rect").attr("width", "100%").attr("height", "100%").attr("fill", "white"));
  SvgElement heading = words_at(18, "13", words.file);
  svg.add(heading.attr("font-weight", "bold").text(": series ").text(words.id).text(" against ").text(words.master));
  svg.add(words_at(34, "11", words.verdict));
  svg.add(words_at(lags_top - 8, "11",
                   "r at lags -5 to +5 (rows) in 20-year bins overlapping by 10; at lag L the "
                   "series' year Y meets the master's year Y + L; the best lag outlined"));
  // Taking the gap off the next panel's top gives this panel's foot; the axis runs 2 below it, and
  // the rest of the gap holds its labels and the next caption.
  svg.add(lags_panel(g, bench.bins, lags_top)).add(year_axis(g, window_top - kPanelGap + 2, false));
  svg.add(words_at(window_top - 8, "11",
                   "r in a moving 50-year window, at its middle year, from -1 to 1; dashed: "
                   "the critical r of a flag A"));
  svg.add(window_panel(g, bench.windows, window_top, critical_r)).add(year_axis(g, beside_top - kPanelGap + 2, false));
  svg.add(words_at(beside_top - 8, "11",
                   "the series' index (blue) beside the master's (black); yellow: the master's "
                   "narrow years; red: a mend proposed"));
  // Both calls take `near`; with `g` the ticks would no longer stand under the years of the
  // curves.
  svg.add(beside_panel(near, bench, mends, around, beside_top))
      .add(year_axis(near, beside_top + kBesideHeight + 2, false));
  return svg_document(svg);
}

}  // namespace driver

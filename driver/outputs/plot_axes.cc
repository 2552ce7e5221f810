/*
 * Works out where years and rows stand in a plot and draws the year axis and grid from that.
 * plot_geometry picks the tick step first, then widens the years to whole steps and shares out the
 * height among the rows. The axis and the grid walk the same ticks from the same geometry, so
 * their lines meet.
 */
#include "driver/outputs/plot_axes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace driver {

namespace {

constexpr double kLargestRow = 16;  // a row's height for few series
constexpr double kRowsArea = 800;   // rows share this height until each has 1 pixel
constexpr double kLabelPitch = 11;  // labels at least this far apart
constexpr int64_t kMostTicks = 12;
constexpr double kLeastDecadeGap = 4;  // pixels between unlabelled decade ticks

// Integer division rounds towards zero, so a negative year off a step has to go one step lower:
// -15 by 10 gives -20, while -20 stays.
int64_t floor_to(int64_t year, int64_t step) {
  const int64_t q = year / step;
  return (year % step != 0 && year < 0 ? q - 1 : q) * step;
}

}  // namespace

// `end` must lie after `first`, or the axis could have no width and x() would divide by zero.
// Years 1803 to 1994 (`end` 1995) get step 50 and an axis from 1800 to 2000.
PlotGeometry plot_geometry(int64_t first, int64_t end, size_t rows) {
  PlotGeometry g;
  g.step = tick_step(end - first, kMostTicks);
  g.axis_first = floor_to(first, g.step);
  g.axis_end = floor_to(end - 1, g.step) + g.step;
  rows = std::max<size_t>(rows, 1);
  // Up to 50 rows are 16 pixels high; 100 rows get 8 each and every second one a label; beyond 800
  // the area grows to keep 1 pixel a row.
  const double area = rows * kLargestRow <= kRowsArea ? rows * kLargestRow : std::max(kRowsArea, double(rows));
  g.row = area / static_cast<double>(rows);
  g.rows_bottom = kRowsTop + area;
  g.label_every = static_cast<size_t>(std::ceil(kLabelPitch / g.row - 1e-9));
  return g;
}

SvgElement plot_line(double x1, double y1, double x2, double y2) {
  SvgElement l("line");
  l.attr("x1", x1).attr("y1", y1).attr("x2", x2).attr("y2", y2);
  return l;
}

SvgElement year_axis(const PlotGeometry& g, double line_y, bool labels_above) {
  SvgElement axis = SvgElement::group("g");
  axis.attr("class", "axis").attr("stroke", "#4a5568").attr("font-size", "11").attr("text-anchor", "middle");
  axis.add(plot_line(kPlotLeft, line_y, kPlotRight, line_y));
  const double side = labels_above ? -1 : 1;
  // Decades between the labelled ticks get short ticks while they stand apart.
  const bool decades = g.step > 10 && g.x(g.axis_first + 10) - g.x(g.axis_first) >= kLeastDecadeGap;
  for (int64_t year = g.axis_first; decades && year <= g.axis_end; year += 10) {
    if (year % g.step != 0) axis.add(plot_line(g.x(year), line_y, g.x(year), line_y + side * 2));
  }
  for (int64_t year = g.axis_first; year <= g.axis_end; year += g.step) {
    SvgElement label("text");
    label.attr("x", g.x(year)).attr("y", labels_above ? line_y - 7 : line_y + 16);
    // Without its own "none" the text would inherit the group's stroke and be drawn with an
    // outline.
    label.attr("stroke", "none").attr("fill", "#2d3748").text(std::to_string(year));
    axis.add_line({plot_line(g.x(year), line_y, g.x(year), line_y + side * 4), label});
  }
  return axis;
}

SvgElement year_grid(const PlotGeometry& g) {
  SvgElement grid = SvgElement::group("g");
  grid.attr("class", "grid").attr("stroke", "#e2e8f0");
  for (int64_t year = g.axis_first; year <= g.axis_end; year += g.step) {
    grid.add(plot_line(g.x(year), kRowsTop, g.x(year), g.rows_bottom));
  }
  return grid;
}

int64_t tick_step(int64_t years, int64_t most_ticks) {
  int64_t step = 10;
  bool times_five = true;
  // 649 years hold 12 whole steps of 50 and keep that step; 650 hold 13 and go on to 100. The
  // second condition keeps the product from overflowing.
  while (years / step > most_ticks && step < INT64_MAX / 10) {
    step *= times_five ? 5 : 2;
    times_five = !times_five;
  }
  return step;
}

}  // namespace driver

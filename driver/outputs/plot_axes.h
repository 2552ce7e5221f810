#pragma once
// Where years and rows stand in a span plot, and the year axes and grid drawn
// from that: the axis runs over whole steps of years (10, 50, 100, 500, ...)
// and the rows share the height left for them, each thinner as they grow in
// number.

#include <cstddef>
#include <cstdint>

#include "driver/outputs/svg_element.h"

namespace driver {

inline constexpr double kPlotLeft = 90;
inline constexpr double kPlotRight = 980;
inline constexpr double kRowsTop = 74;

struct PlotGeometry {
  int64_t axis_first = 0;  // the axis runs from the start of this year
  int64_t axis_end = 0;    // to the start of this one
  int64_t step = 10;
  double row = 0;
  double rows_bottom = kRowsTop;
  size_t label_every = 1;  // the rows that carry their label

  double x(int64_t year) const {
    return kPlotLeft + (kPlotRight - kPlotLeft) * static_cast<double>(year - axis_first) /
                           static_cast<double>(axis_end - axis_first);
  }
  double row_top(size_t i) const { return kRowsTop + row * static_cast<double>(i); }
};

// The picture of `rows` rows over the years from the start of `first` to
// the start of `end`.
PlotGeometry plot_geometry(int64_t first, int64_t end, size_t rows);

SvgElement plot_line(double x1, double y1, double x2, double y2);
// The year axis along `line_y`, its labels above it or beneath it.
SvgElement year_axis(const PlotGeometry& g, double line_y, bool labels_above);
SvgElement year_grid(const PlotGeometry& g);

// The step between year ticks for `years` years: 10, 50, 100, 500, 1000, ...
// the smallest of which at most `most_ticks` whole steps fit in.
int64_t tick_step(int64_t years, int64_t most_ticks);

}  // namespace driver

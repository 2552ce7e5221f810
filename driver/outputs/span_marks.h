#pragma once
// The marks of doubt on a series' row of the span plot: its flagged
// segments along the bar, each with the lag it fits best at (its sign) and
// the r there; the mends proposed as ticks across the row, each with its
// year and the years to look at; a whole shift proposed as an arrow from
// the bar to its new place, labelled with its size. Where the rows are tall
// enough to read, the marks carry their words beside them as well as in
// their titles.

#include <cstdint>
#include <string_view>

#include "driver/outputs/plot_axes.h"
#include "driver/outputs/span_series.h"
#include "driver/outputs/svg_element.h"

namespace driver {

// A series' bar in its row, with what is drawn over and beneath it.
struct RowPlace {
  double top = 0;     // of the row
  double height = 0;  // of the row
  double y = 0;       // of the bar
  double bar = 0;     // the bar's height, the proposed place's included
  double own = 0;     // the bar's own height
};

// x, y, width and height of a rectangle over the years `first`..`last`.
SvgElement& place(SvgElement& rect, const PlotGeometry& g, int64_t first, int64_t last, double y, double height);

// A rectangle of series `s` over its years `first`..`last`, named for scripts.
SvgElement series_rect(std::string_view what, const SeriesSpan& s, int64_t first, int64_t last);

// "<title>ID: says</title>"
SvgElement series_title(std::string_view id, std::string_view says);

// The flagged segments, the mends and the arrow of a whole shift of `s`.
void add_marks(SvgElement& rows, const PlotGeometry& g, const SeriesSpan& s, const RowPlace& at);

}  // namespace driver

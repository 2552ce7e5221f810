#pragma once
// A picture of the spans of the series of one file, as plain SVG: one
// horizontal bar per series over its years after re-dating (the old position
// faint behind it when the series moved), the optimum common interval shaded
// across all bars, a year axis above and below, and the identifiers on the
// left. Bars get thinner and labels fewer as series grow in number, so that
// 1 to 2000 series stay readable. After dating, the bars stand at the years
// in the file, the place proposed for a series beside its bar, and the
// master's years are shaded; a series' flagged segments run along its bar,
// the mends proposed for it stand across it as ticks and a whole shift
// proposed is an arrow from the bar to its new place (see span_marks.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver/outputs/span_series.h"

namespace driver {

// The SVG text of the plot, lines ended by line feeds. Every bar, flagged
// segment and the shaded interval carry their years as data-first and
// data-last; a flagged segment also data-lag and data-r, a mend data-kind
// ("insert" or "merge"), data-year and data-looks, a whole shift data-shift.
std::string spans_svg(std::string_view title, std::span<const SeriesSpan> series,
                      const std::optional<PlotInterval>& interval);

// The plot after dating against the master of `master_name`, whose years
// `master` are shaded, of which `dated` series were dated (all when not
// given). A proposed place carries its years as data-first and data-last too.
std::string dating_spans_svg(std::string_view title, std::span<const SeriesSpan> series, std::string_view master_name,
                             const PlotInterval& master, std::optional<int64_t> dated = std::nullopt);

}  // namespace driver

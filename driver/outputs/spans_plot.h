#pragma once
// A picture of the spans of the series of one file, as plain SVG: one
// horizontal bar per series over its years after re-dating (the old position
// faint behind it when the series moved), the optimum common interval shaded
// across all bars, a year axis above and below, and the identifiers on the
// left. Bars get thinner and labels fewer as series grow in number, so that
// 1 to 2000 series stay readable. After dating, the bars stand at the years
// in the file, the place proposed for a series beside its bar, and the
// master's years are shaded; a series' flagged segments run along its bar
// and the mends proposed for it stand across it as ticks.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dating/mend.h"

namespace driver {

// Years of a series whose agreement with the master is in doubt.
struct FlaggedSegment {
  int32_t first = 0;
  int32_t last = 0;
};

// A ring missing at the year (insert), or a false ring at the year, to be
// made one with its neighbour (merge).
struct ProposedMend {
  int32_t year = 0;
  dating::MendKind kind = dating::MendKind::insert;
};

struct SeriesSpan {
  std::string id;  // as shown, without its trailing blanks
  int32_t count = 0;
  int32_t old_first = 0;
  int32_t first = 0;  // after re-dating; the last year is recordio::last_year_of(first, count)
  std::optional<int32_t> proposed_first = std::nullopt;  // after dating: where the series would move
  std::vector<FlaggedSegment> flagged = {};  // at the years of the bar
  std::vector<ProposedMend> mends = {};
};

struct PlotInterval {
  int32_t first = 0;
  int32_t last = 0;
  int32_t series = 0;
};

// The SVG text of the plot, lines ended by line feeds. Every bar, flagged
// segment and the shaded interval carry their years as data-first and
// data-last; a mend carries data-kind ("insert" or "merge") and data-year.
std::string spans_svg(std::string_view title, std::span<const SeriesSpan> series,
                      const std::optional<PlotInterval>& interval);

// The plot after dating against the master of `master_name`, whose years
// `master` are shaded, of which `dated` series were dated (all when not
// given). A proposed place carries its years as data-first and data-last too.
std::string dating_spans_svg(std::string_view title, std::span<const SeriesSpan> series, std::string_view master_name,
                             const PlotInterval& master, std::optional<int64_t> dated = std::nullopt);

}  // namespace driver

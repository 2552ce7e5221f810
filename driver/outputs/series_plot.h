#pragma once
// The bench view of one series as plain SVG, what a dendrochronologist holds
// a verdict against: the series' r with the master at lags -5 to +5 in
// 20-year bins overlapping by 10 (a cell a bin and lag, the best lag of each
// bin outlined), its r in a 50-year window moving along its years, and its
// index beside the master's over the years around a mend proposed (all its
// years when none is), with the master's narrow years marked.

#include <cstdint>
#include <span>
#include <string>

#include "dating/mend.h"
#include "dating/series_bench.h"

namespace driver {

// A mend proposed for the series, with the years to look at on the wood.
struct PlottedMend {
  int32_t year = 0;
  dating::MendKind kind = dating::MendKind::insert;
  int32_t look_first = 0;
  int32_t look_last = 0;
};

// What the picture says of itself. The pieces stay apart: a file name and
// an identifier may differ in encoding.
struct SeriesPlotWords {
  std::string file;
  std::string id;
  std::string master;
  std::string verdict;
};

// The SVG text, lines ended by line feeds. Every cell of a bin carries
// data-first, data-last, data-lag and data-r (three decimals); every narrow
// year data-year, and every mend data-kind and data-year.
std::string series_plot_svg(const SeriesPlotWords& words, const dating::SeriesBench& bench,
                            std::span<const PlottedMend> mends, double critical_r);

}  // namespace driver

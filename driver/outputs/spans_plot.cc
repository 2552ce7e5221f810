/*
 * Composes the whole plot as one SVG text. Both public functions only choose the wording and the
 * interval to shade, then hand over to svg_of. That first finds the years covered, because the
 * scale must be fixed before anything is placed, and then adds the parts from back to front:
 * background, heading and legend, grid, shading, upper axis, rows, lower axis. Within a row the
 * proposed and old places come first, then the bar, then its marks. One PlotGeometry serves all of
 * them, so years line up throughout.
 */
#include "driver/outputs/spans_plot.h"

#include <algorithm>

#include "driver/outputs/plot_axes.h"
#include "driver/outputs/span_marks.h"
#include "driver/outputs/svg_element.h"
#include "recordio/year_arithmetic.h"

namespace driver {

namespace {

constexpr double kWidth = 1000;
constexpr double kLabelsRight = 84;  // identifiers end here

const char* const kBarColour = "#2b6cb0";
const char* const kOldColour = "#a0aec0";
const char* const kIntervalColour = "#f6c343";
const char* const kProposedColour = "#2f855a";
constexpr double kProposedShare = 0.4;  // of a bar's height, beneath it

// What the picture says of itself and what it shades. The heading comes in
// pieces as given: a file name and a master's name may differ in encoding.
struct PlotWords {
  std::vector<std::string> heading;
  std::string legend;
  std::string shade_class;
  std::string shade_title;
};

// Held in 64 bits, so that callers can add one for the end of the year without overflow.
int64_t last_year(int32_t first, int32_t count) { return recordio::last_year_of(first, count); }

std::string years_text(int64_t first, int64_t last) { return std::to_string(first) + " to " + std::to_string(last); }

// The years from the start of the first to the end of the last that anything
// in the picture stands on.
struct YearsCovered {
  // The limits start crossed, so the first years covered set both; limits still crossed afterwards
  // mean that nothing was covered.
  int64_t lo = INT64_MAX;
  int64_t hi = INT64_MIN;

  // Takes the ends in either order. `hi` is the start of the year after the last: 1900 to 1950
  // gives lo 1900 and hi 1951, leaving the last year its full width.
  void cover(int64_t first, int64_t last) {
    lo = std::min({lo, first, last});
    hi = std::max({hi, first + 1, last + 1});
  }
  void cover(const SeriesSpan& s) {
    // A series without values has no last year, and its first year must not stretch the axis. It
    // still gets a row.
    if (s.count < 1) return;
    cover(s.first, last_year(s.first, s.count));
    cover(s.old_first, last_year(s.old_first, s.count));
    if (s.proposed_first) cover(*s.proposed_first, last_year(*s.proposed_first, s.count));
    // Marks are covered as well as the bar, so that one beyond the bar's ends still falls within
    // the axis.
    for (const FlaggedSegment& f : s.flagged) cover(f.first, f.last);
    for (const ProposedMend& m : s.mends) cover(m.year, m.year);
  }
};

PlotGeometry geometry_for(std::span<const SeriesSpan> series, const std::optional<PlotInterval>& interval) {
  YearsCovered years;
  for (const SeriesSpan& s : series) years.cover(s);
  if (interval) years.cover(interval->first, interval->last);
  if (years.lo > years.hi) years = {0, 10};  // nothing to show: one decade
  return plot_geometry(years.lo, years.hi, series.size());
}

SvgElement shade(const PlotGeometry& g, const PlotInterval& interval, const PlotWords& words) {
  SvgElement shade("rect");
  shade.attr("class", words.shade_class).attr("data-first", interval.first).attr("data-last", interval.last);
  // The shading runs the full height of the rows. It is partly transparent, so the grid added
  // before it shows through.
  place(shade, g, interval.first, interval.last, kRowsTop, g.rows_bottom - kRowsTop);
  shade.attr("fill", kIntervalColour).attr("fill-opacity", "0.35").attr("stroke", "#d69e2e");
  SvgElement title("title");
  title.text(words.shade_title + " " + years_text(interval.first, interval.last));
  return shade.add(title);
}

// Called only for a series with values, since the last years are worked out from its count. Both
// rectangles are added before the bar, which therefore paints over them.
void add_old_and_proposed(SvgElement& rows, const PlotGeometry& g, const SeriesSpan& s, const RowPlace& at) {
  if (s.proposed_first) {
    const int64_t first = *s.proposed_first;
    const int64_t last = last_year(*s.proposed_first, s.count);
    SvgElement proposed = series_rect("proposed", s, first, last);
    // The proposed place takes what the bar leaves free: with bar 10 and own 6 it is a strip 4
    // high, directly beneath.
    place(proposed, g, first, last, at.y + at.own, at.bar - at.own).attr("fill", kProposedColour);
    rows.add(proposed.add(series_title(s.id, "proposed " + years_text(first, last))));
  }
  if (s.old_first != s.first) {
    SvgElement old("rect");
    old.attr("class", "old");
    // The old place has the full bar height and is translucent, so a proposed strip under it stays
    // visible. It is drawn only when the series has moved.
    place(old, g, s.old_first, last_year(s.old_first, s.count), at.y, at.bar);
    rows.add(old.attr("fill", kOldColour).attr("fill-opacity", "0.45"));
  }
}

SvgElement bar(const PlotGeometry& g, const SeriesSpan& s, const RowPlace& at) {
  const bool has_years = s.count >= 1;
  const int64_t first = s.first;
  // Without values the last year is put one before the first, which makes the bar zero wide. The
  // element and its "no values" title are still written, so each series has a bar in the output.
  const int64_t last = has_years ? last_year(s.first, s.count) : first - 1;
  SvgElement bar = series_rect("bar", s, first, last);
  place(bar, g, first, last, at.y, at.own).attr("fill", kBarColour);
  std::string says = has_years ? years_text(first, last) : "no values";
  if (has_years && s.old_first != s.first)
    says += ", before " + years_text(s.old_first, last_year(s.old_first, s.count));
  return bar.add(series_title(s.id, says));
}

SvgElement rows(const PlotGeometry& g, std::span<const SeriesSpan> series) {
  // Rows of 4 or more leave 30% as a gap: a row of 10 has a bar of 7 with 1.5 above and below.
  // Lower rows are filled completely, to keep thin bars visible.
  const double bar_height = g.row >= 4 ? g.row * 0.7 : g.row;
  // When every row is labelled the font must fit the row, so a row of 10 gives 8, with 11 as the
  // upper limit. When labels are skipped, each has the room of several rows and a fixed size will
  // do.
  const double font = g.label_every == 1 ? std::min(11.0, g.row * 0.8) : 9.0;
  SvgElement rows = SvgElement::group("g");
  rows.attr("class", "series").attr("font-family", "monospace");
  for (size_t i = 0; i < series.size(); ++i) {
    const SeriesSpan& s = series[i];
    // Only a series with values and a proposed place gives up the lower 40% of its bar: a height
    // of 7 becomes 4.2 for the bar and 2.8 for the proposal. Otherwise own equals the full height.
    const double own = s.count >= 1 && s.proposed_first ? bar_height * (1 - kProposedShare) : bar_height;
    const RowPlace at{g.row_top(i), g.row, g.row_top(i) + (g.row - bar_height) / 2, bar_height, own};
    if (s.count >= 1) add_old_and_proposed(rows, g, s, at);
    rows.add(bar(g, s, at));
    if (s.count >= 1) add_marks(rows, g, s, at);
    // Skips only the label, so it must stay after the bar and marks. With label_every 5, series 0,
    // 5 and 10 are labelled; a value of zero would make the remainder undefined.
    if (i % g.label_every != 0) continue;
    SvgElement label("text");
    label.attr("class", "label").attr("text-anchor", "end").attr("dominant-baseline", "central");
    label.attr("x", kLabelsRight).attr("y", at.top + g.row / 2).attr("font-size", font);
    rows.add(label.text(s.id));
  }
  return rows;
}

// The position and size are passed as text and so written as given, not with the two decimals of a
// length. The caller appends the words.
SvgElement words_line(const char* y, const char* font_size) {
  SvgElement words("text");
  words.attr("x", kPlotLeft).attr("y", y).attr("font-size", font_size);
  return words;
}

// Whole shifts are not counted here, because the legend explains them in a phrase of their own.
bool has_marks(std::span<const SeriesSpan> series) {
  return std::any_of(series.begin(), series.end(),
                     [](const SeriesSpan& s) { return !s.flagged.empty() || !s.mends.empty(); });
}

bool has_shifts(std::span<const SeriesSpan> series) {
  return std::any_of(series.begin(), series.end(), [](const SeriesSpan& s) { return s.proposed_first.has_value(); });
}

std::string svg_of(const PlotWords& words, std::span<const SeriesSpan> series,
                   const std::optional<PlotInterval>& shaded) {
  const PlotGeometry g = geometry_for(series, shaded);
  // The space below the rows holds the lower axis.
  const double height = g.rows_bottom + 44;
  SvgElement svg = SvgElement::group("svg");
  svg.attr("xmlns", "http://www.w3.org/2000/svg").attr("width", kWidth).attr("height", height);
  // The viewBox repeats the width and height, so one unit is one pixel at the natural size and the
  // picture scales as a whole.
  svg.attr("viewBox", "0 0 " + svg_length(kWidth) + " " + svg_length(height)).attr("font-family", "sans-serif");
  svg.add(SvgElement("rect").attr("width", "100%").attr("height", "100%").attr("fill", "white"));
  SvgElement heading = words_line("18", "13");
  heading.attr("font-weight", "bold");
  for (const std::string& piece : words.heading) heading.text(piece);
  svg.add(heading);
  SvgElement legend = words_line("34", "11");
  legend.attr("fill", "#4a5568").text(words.legend);
  // The legend explains marks and arrows only when some series has them.
  if (has_marks(series)) legend.text("; red along a bar: flagged segments; ticks: proposed mends");
  if (has_shifts(series)) legend.text("; arrows: whole shifts proposed");
  svg.add(legend).add(year_grid(g));
  if (shaded) svg.add(shade(g, *shaded, words));
  svg.add(year_axis(g, kRowsTop - 2, true)).add(rows(g, series)).add(year_axis(g, g.rows_bottom + 2, false));
  return svg_document(svg);
}

}  // namespace

std::string spans_svg(std::string_view title, std::span<const SeriesSpan> series,
                      const std::optional<PlotInterval>& interval) {
  // The text follows the title directly, as in "title: 12 series, optimum common interval 1900 to
  // 1950 in 10 series".
  std::string says = ": " + std::to_string(series.size()) + " series";
  says += interval ? ", optimum common interval " + years_text(interval->first, interval->last) + " in " +
                         std::to_string(interval->series) + " series"
                   : ", no common interval";
  const PlotWords words{{std::string(title), says},
                        "bars: years after re-dating; faint: before; shaded: optimum common interval",
                        "interval",
                        "optimum common interval"};
  return svg_of(words, series, interval);
}

std::string dating_spans_svg(std::string_view title, std::span<const SeriesSpan> series, std::string_view master_name,
                             const PlotInterval& master, std::optional<int64_t> dated) {
  // Counts every series with a proposed place, even one equal to its present first year. With 40
  // series, 3 of them with a proposal, and no `dated`, the heading says 40 dated and 3 to move.
  const auto moving =
      std::count_if(series.begin(), series.end(), [](const SeriesSpan& s) { return s.proposed_first.has_value(); });
  const PlotWords words{{std::string(title),
                         ": " + std::to_string(dated.value_or(static_cast<int64_t>(series.size()))) +
                             " series dated against ",
                         std::string(master_name), ", " + std::to_string(moving) + " to move"},
                        "bars: years in the file; green beneath: the place proposed; shaded: the master's years",
                        "master",
                        "master"};
  // The master's interval is always given here, so it is always shaded, and its years widen the
  // axis even where no series reaches them.
  return svg_of(words, series, master);
}

}  // namespace driver

/*
 * Draws what is doubtful about one series over its bar: add_marks takes the flagged segments, then
 * the mends, then the whole shift, and appends each to the group of rows it is given. SVG paints
 * later elements over earlier ones, so ticks lie over segments and the arrow over both. Each
 * helper builds a shape with a title and, where the row allows, a label on the same output line.
 * All positions come from the caller's PlotGeometry and RowPlace, so marks line up with the bar,
 * which is built with the same place, series_rect and series_title.
 */
#include "driver/outputs/span_marks.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace driver {

namespace {

const char* const kFlaggedColour = "#c53030";
const char* const kMendColour = "#1a202c";
const char* const kShiftColour = "#2f855a";
constexpr double kFlaggedShare = 0.3;   // of a bar's height, along its middle
constexpr double kLeastWordedRow = 10;  // rows at least this tall carry the marks' words
constexpr double kArrowHead = 5;

// Zero gets no sign: 3 gives "+3", -2 gives "-2" and 0 gives "0".
std::string signed_number(int64_t n) {
  std::string text = std::to_string(n);
  if (n > 0) text.insert(text.begin(), '+');
  return text;
}

// An r between -1 and 1 takes at most six characters, as "-0.123"; snprintf would cut a longer
// number to fit the buffer.
std::string r_text(double r) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", r);
  return text;
}

std::string years_of(const std::vector<int32_t>& years, std::string_view between) {
  std::string text;
  for (const int32_t y : years) {
    if (!text.empty()) text += between;
    text += std::to_string(y);
  }
  return text;
}

// Small words at x beside a mark, on the line of the mark itself.
SvgElement words(std::string_view what, double x, double y, double size, std::string_view anchor) {
  SvgElement text("text");
  text.attr("class", what).attr("x", x).attr("y", y).attr("font-size", size).attr("text-anchor", anchor);
  return text;
}

void add_flagged(SvgElement& rows, const PlotGeometry& g, const SeriesSpan& s, const RowPlace& at,
                 const FlaggedSegment& f) {
  // The segment's ends may come in either order. They are widened to 64 bits, so that the year
  // after the last can be taken without overflow.
  const int64_t first = std::min(f.first, f.last);
  const int64_t last = std::max(f.first, f.last);
  SvgElement flagged = series_rect("flagged", s, first, last);
  flagged.attr("data-lag", signed_number(f.lag)).attr("data-r", r_text(f.r));
  const double height = at.own * kFlaggedShare;
  // The strip is centred on the bar's own height, not on the proposed place beneath: an own height
  // of 10 gives a strip 3 high, starting 3.5 below the bar's top.
  place(flagged, g, first, last, at.y + (at.own - height) / 2, height).attr("fill", kFlaggedColour);
  const std::string lag = f.lag == 0 ? "r " + r_text(f.r) + " where it stands"
                                     : "best at lag " + signed_number(f.lag) + ", r " + r_text(f.r);
  flagged.add(series_title(s.id, "flagged " + std::to_string(first) + " to " + std::to_string(last) + ": " + lag));
  // In a lower row the label is left out, and the lag and r remain in the title and the data
  // attributes.
  if (at.height < kLeastWordedRow) {
    rows.add(flagged);
    return;
  }
  SvgElement label = words("flagged-label", (g.x(first) + g.x(last + 1)) / 2, at.top + at.height * 0.3, 7, "middle");
  label.attr("fill", kFlaggedColour).text(signed_number(f.lag) + " r " + r_text(f.r));
  rows.add_line({flagged, label});
}

void add_mend(SvgElement& rows, const PlotGeometry& g, const SeriesSpan& s, const RowPlace& at, const ProposedMend& m) {
  // Widened before adding one, since the year after the largest int32_t would overflow.
  const double x = (g.x(m.year) + g.x(int64_t{m.year} + 1)) / 2;  // the middle of the year
  const std::string word(dating::mend_word(m.kind));
  SvgElement tick("line");
  tick.attr("class", "mend").attr("data-id", s.id).attr("data-kind", word).attr("data-year", m.year);
  tick.attr("data-looks", years_of(m.looks, " "));
  tick.attr("x1", x).attr("y1", at.top).attr("x2", x).attr("y2", at.top + at.height);
  tick.attr("stroke", kMendColour).attr("stroke-width", "1.5");
  const std::string looks = m.looks.empty() ? "" : "; look at " + years_of(m.looks, ", ");
  tick.add(series_title(s.id, word + " at " + std::to_string(m.year) + looks));
  if (at.height < kLeastWordedRow) {
    rows.add(tick);
    return;
  }
  SvgElement label = words("mend-label", x + 2, at.top + at.height * 0.3, 7, "start");
  rows.add_line({tick, label.attr("fill", kMendColour).text(word + " " + std::to_string(m.year))});
}

// From the bar's first year to the proposed one, along the proposed place.
void add_shift(SvgElement& rows, const PlotGeometry& g, const SeriesSpan& s, const RowPlace& at) {
  const int64_t shift = int64_t{*s.proposed_first} - s.first;
  const double from = g.x(s.first), to = g.x(*s.proposed_first);
  // The middle of the strip between the bar's own height and the full height: with own 6 and bar
  // 10 the arrow runs 8 below the bar's top.
  const double y = at.y + (at.own + at.bar) / 2;
  // The head's barbs lie behind the tip, so their side depends on the direction: an arrow from x
  // 100 to 200 has them at 195, one from 200 to 100 at 105.
  const double back = to > from ? -kArrowHead : kArrowHead;
  SvgElement arrow("path");
  arrow.attr("class", "shift").attr("data-id", s.id).attr("data-shift", signed_number(shift));
  std::string path;
  const auto to_point = [&path](char step, double px, double py) {
    path += step;
    path += svg_length(px);
    path += ' ';
    path += svg_length(py);
  };
  to_point('M', from, y);
  to_point('L', to, y);
  // The head is a second, open stroke: from the upper barb to the tip and on to the lower barb.
  to_point('M', to + back, y - kArrowHead / 2);
  to_point('L', to, y);
  to_point('L', to + back, y + kArrowHead / 2);
  arrow.attr("d", path);
  arrow.attr("fill", "none").attr("stroke", kShiftColour).attr("stroke-width", "1.2");
  std::string says = "moved whole by " + signed_number(shift);
  says += shift == 1 || shift == -1 ? " year" : " years";
  arrow.add(series_title(s.id, says));
  const double x = (from + to) / 2;
  // The size of the shift is written in rows of any height, unlike the words of the other marks,
  // so its font is kept between 6 and 9: a row of 12 gives 7.2.
  const double size = std::clamp(at.height * 0.6, 6.0, 9.0);
  SvgElement label = words("shift-label", x, y - 1, size, "middle");
  rows.add_line({arrow, label.attr("fill", kShiftColour).text(signed_number(shift))});
}

}  // namespace

// A year fills the space from its own x to that of the next, so the last year is included in the
// width. A `last` of first - 1 gives a width of zero, which the bar of a series without values
// relies on.
SvgElement& place(SvgElement& rect, const PlotGeometry& g, int64_t first, int64_t last, double y, double height) {
  const double x1 = g.x(first);
  return rect.attr("x", x1).attr("y", y).attr("width", g.x(last + 1) - x1).attr("height", height);
}

SvgElement series_rect(std::string_view what, const SeriesSpan& s, int64_t first, int64_t last) {
  SvgElement rect("rect");
  rect.attr("class", what).attr("data-id", s.id).attr("data-first", first).attr("data-last", last);
  return rect;
}

SvgElement series_title(std::string_view id, std::string_view says) {
  SvgElement title("title");
  title.text(id).text(": ").text(says);
  return title;
}

void add_marks(SvgElement& rows, const PlotGeometry& g, const SeriesSpan& s, const RowPlace& at) {
  for (const FlaggedSegment& f : s.flagged) add_flagged(rows, g, s, at, f);
  for (const ProposedMend& m : s.mends) add_mend(rows, g, s, at, m);
  if (s.proposed_first) add_shift(rows, g, s, at);
}

}  // namespace driver

#include "driver/outputs/spans_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "driver/outputs/xml_text.h"

namespace driver {

namespace {

constexpr double kWidth = 1000;
constexpr double kLabelsRight = 84;   // identifiers end here
constexpr double kPlotLeft = 90;
constexpr double kPlotRight = 980;
constexpr double kRowsTop = 74;
constexpr double kLargestRow = 16;    // a row's height for few series
constexpr double kRowsArea = 800;     // rows share this height until each has 1 pixel
constexpr double kLabelPitch = 11;    // labels at least this far apart
constexpr int64_t kMostTicks = 12;
constexpr double kLeastDecadeGap = 4;  // pixels between unlabelled decade ticks

const char* const kBarColour = "#2b6cb0";
const char* const kOldColour = "#a0aec0";
const char* const kIntervalColour = "#f6c343";
const char* const kProposedColour = "#2f855a";
constexpr double kProposedShare = 0.4;  // of a bar's height, beneath it

// What the picture says of itself and what it shades.
struct PlotWords {
  std::string heading;
  std::string legend;
  std::string shade_class;
  std::string shade_title;
};

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

int64_t last_year(int32_t first, int32_t count) { return int64_t{first} + count - 1; }

// Where years and rows stand in the picture.
struct Geometry {
  int64_t axis_first = 0;  // the axis runs from the start of this year
  int64_t axis_end = 0;    // to the start of this one
  int64_t step = 10;
  double row = kLargestRow;
  double rows_bottom = kRowsTop;
  size_t label_every = 1;

  double x(int64_t year) const {
    return kPlotLeft + (kPlotRight - kPlotLeft) * static_cast<double>(year - axis_first) /
                           static_cast<double>(axis_end - axis_first);
  }
  double row_top(size_t i) const { return kRowsTop + row * static_cast<double>(i); }
};

int64_t floor_to(int64_t year, int64_t step) {
  const int64_t q = year / step;
  return (year % step != 0 && year < 0 ? q - 1 : q) * step;
}

Geometry geometry_for(std::span<const SeriesSpan> series, const std::optional<PlotInterval>& interval) {
  int64_t lo = INT64_MAX;
  int64_t hi = INT64_MIN;  // the end of the last year
  auto cover = [&](int64_t first, int64_t last) {
    lo = std::min(lo, first);
    hi = std::max(hi, last + 1);
  };
  for (const SeriesSpan& s : series) {
    if (s.count < 1) continue;
    cover(s.first, last_year(s.first, s.count));
    cover(s.old_first, last_year(s.old_first, s.count));
    if (s.proposed_first) cover(*s.proposed_first, last_year(*s.proposed_first, s.count));
  }
  if (interval) cover(interval->first, interval->last);
  if (lo > hi) lo = 0, hi = 10;  // nothing to show: one decade

  Geometry g;
  g.step = tick_step(hi - lo, kMostTicks);
  g.axis_first = floor_to(lo, g.step);
  g.axis_end = floor_to(hi - 1, g.step) + g.step;
  const size_t rows = std::max<size_t>(series.size(), 1);
  const double area = rows * kLargestRow <= kRowsArea ? rows * kLargestRow : std::max(kRowsArea, double(rows));
  g.row = area / static_cast<double>(rows);
  g.rows_bottom = kRowsTop + area;
  g.label_every = static_cast<size_t>(std::ceil(kLabelPitch / g.row - 1e-9));
  return g;
}

void write_axis(std::string& svg, const Geometry& g, double line_y, bool labels_above) {
  svg += "<g class=\"axis\" stroke=\"#4a5568\" font-size=\"11\" text-anchor=\"middle\">\n";
  svg += "<line x1=\"" + number(kPlotLeft) + "\" y1=\"" + number(line_y) + "\" x2=\"" + number(kPlotRight) +
         "\" y2=\"" + number(line_y) + "\"/>\n";
  const double tick_end = labels_above ? line_y - 4 : line_y + 4;
  const double text_y = labels_above ? line_y - 7 : line_y + 16;
  // Decades between the labelled ticks get short ticks while they stand apart.
  const bool decades = g.step > 10 && g.x(g.axis_first + 10) - g.x(g.axis_first) >= kLeastDecadeGap;
  for (int64_t year = g.axis_first; decades && year <= g.axis_end; year += 10) {
    if (year % g.step == 0) continue;
    const std::string x = number(g.x(year));
    const double decade_end = labels_above ? line_y - 2 : line_y + 2;
    svg += "<line x1=\"" + x + "\" y1=\"" + number(line_y) + "\" x2=\"" + x + "\" y2=\"" + number(decade_end) +
           "\"/>\n";
  }
  for (int64_t year = g.axis_first; year <= g.axis_end; year += g.step) {
    const std::string x = number(g.x(year));
    svg += "<line x1=\"" + x + "\" y1=\"" + number(line_y) + "\" x2=\"" + x + "\" y2=\"" + number(tick_end) + "\"/>";
    svg += "<text x=\"" + x + "\" y=\"" + number(text_y) + "\" stroke=\"none\" fill=\"#2d3748\">" +
           std::to_string(year) + "</text>\n";
  }
  svg += "</g>\n";
}

void write_grid(std::string& svg, const Geometry& g) {
  svg += "<g class=\"grid\" stroke=\"#e2e8f0\">\n";
  for (int64_t year = g.axis_first; year <= g.axis_end; year += g.step) {
    const std::string x = number(g.x(year));
    svg += "<line x1=\"" + x + "\" y1=\"" + number(kRowsTop) + "\" x2=\"" + x + "\" y2=\"" + number(g.rows_bottom) +
           "\"/>\n";
  }
  svg += "</g>\n";
}

void write_interval(std::string& svg, const Geometry& g, const PlotInterval& interval, const PlotWords& words) {
  const double x1 = g.x(interval.first);
  const double x2 = g.x(int64_t{interval.last} + 1);
  svg += "<rect class=\"" + words.shade_class + "\" data-first=\"" + std::to_string(interval.first) +
         "\" data-last=\"" + std::to_string(interval.last) + "\" x=\"" + number(x1) + "\" y=\"" + number(kRowsTop) +
         "\" width=\"" + number(x2 - x1) + "\" height=\"" + number(g.rows_bottom - kRowsTop) + "\" fill=\"" +
         kIntervalColour + "\" fill-opacity=\"0.35\" stroke=\"#d69e2e\"><title>" + words.shade_title + " " +
         std::to_string(interval.first) + " to " + std::to_string(interval.last) + "</title></rect>\n";
}

std::string rect(const Geometry& g, int64_t first, int64_t last, double y, double height) {
  const double x1 = g.x(first);
  return "x=\"" + number(x1) + "\" y=\"" + number(y) + "\" width=\"" + number(g.x(last + 1) - x1) + "\" height=\"" +
         number(height) + "\"";
}

// The place proposed for a series, in the lower part of its bar's height.
void write_proposed(std::string& svg, const Geometry& g, const SeriesSpan& s, double y, double height) {
  const int64_t first = *s.proposed_first;
  const int64_t last = last_year(*s.proposed_first, s.count);
  svg += "<rect class=\"proposed\" data-id=\"" + xml_text(s.id) + "\" data-first=\"" + std::to_string(first) +
         "\" data-last=\"" + std::to_string(last) + "\" " + rect(g, first, last, y, height) + " fill=\"" +
         kProposedColour + "\"><title>" + xml_text(s.id) + ": proposed " + std::to_string(first) + " to " +
         std::to_string(last) + "</title></rect>\n";
}

void write_rows(std::string& svg, const Geometry& g, std::span<const SeriesSpan> series) {
  const double bar = g.row >= 4 ? g.row * 0.7 : g.row;
  const double inset = (g.row - bar) / 2;
  const double font = g.label_every == 1 ? std::min(11.0, g.row * 0.8) : 9.0;
  svg += "<g class=\"series\" font-family=\"monospace\">\n";
  for (size_t i = 0; i < series.size(); ++i) {
    const SeriesSpan& s = series[i];
    const double y = g.row_top(i) + inset;
    const bool has_years = s.count >= 1;
    const int64_t first = s.first;
    const int64_t last = has_years ? last_year(s.first, s.count) : first - 1;
    const bool proposed = has_years && s.proposed_first;
    const double own = proposed ? bar * (1 - kProposedShare) : bar;
    if (proposed) write_proposed(svg, g, s, y + own, bar - own);
    if (has_years && s.old_first != s.first) {
      svg += "<rect class=\"old\" " + rect(g, s.old_first, last_year(s.old_first, s.count), y, bar) + " fill=\"" +
             kOldColour + "\" fill-opacity=\"0.45\"/>\n";
    }
    svg += "<rect class=\"bar\" data-id=\"" + xml_text(s.id) + "\" data-first=\"" + std::to_string(first) +
           "\" data-last=\"" + std::to_string(last) + "\" " + rect(g, first, last, y, own) + " fill=\"" + kBarColour +
           "\"><title>" + xml_text(s.id) + ": " +
           (has_years ? std::to_string(first) + " to " + std::to_string(last) : std::string("no values"));
    if (has_years && s.old_first != s.first) {
      svg += ", before " + std::to_string(s.old_first) + " to " + std::to_string(last_year(s.old_first, s.count));
    }
    svg += "</title></rect>\n";
    if (i % g.label_every == 0) {
      svg += "<text class=\"label\" text-anchor=\"end\" dominant-baseline=\"central\" x=\"" + number(kLabelsRight) + "\" y=\"" + number(g.row_top(i) + g.row / 2) +
             "\" font-size=\"" + number(font) + "\">" + xml_text(s.id) + "</text>\n";
    }
  }
  svg += "</g>\n";
}

std::string heading(std::string_view title, size_t series, const std::optional<PlotInterval>& interval) {
  std::string text = xml_text(title) + ": " + std::to_string(series) + " series";
  text += interval ? ", optimum common interval " + std::to_string(interval->first) + " to " +
                         std::to_string(interval->last) + " in " + std::to_string(interval->series) + " series"
                   : ", no common interval";
  return text;
}

std::string svg_of(const PlotWords& words, std::span<const SeriesSpan> series,
                   const std::optional<PlotInterval>& shade) {
  const Geometry g = geometry_for(series, shade);
  const double height = g.rows_bottom + 44;
  std::string svg;
  svg.reserve(512 + series.size() * 320);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" + number(height) +
         "\" viewBox=\"0 0 " + number(kWidth) + " " + number(height) + "\" font-family=\"sans-serif\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + number(kPlotLeft) + "\" y=\"18\" font-size=\"13\" font-weight=\"bold\">" + words.heading +
         "</text>\n";
  svg +=
      "<text x=\"" + number(kPlotLeft) + "\" y=\"34\" font-size=\"11\" fill=\"#4a5568\">" + words.legend + "</text>\n";
  write_grid(svg, g);
  if (shade) write_interval(svg, g, *shade, words);
  write_axis(svg, g, kRowsTop - 2, true);
  write_rows(svg, g, series);
  write_axis(svg, g, g.rows_bottom + 2, false);
  svg += "</svg>\n";
  return svg;
}

}  // namespace

int64_t tick_step(int64_t years, int64_t most_ticks) {
  int64_t step = 10;
  bool times_five = true;
  while (years / step > most_ticks && step < INT64_MAX / 10) {
    step *= times_five ? 5 : 2;
    times_five = !times_five;
  }
  return step;
}

std::string spans_svg(std::string_view title, std::span<const SeriesSpan> series,
                      const std::optional<PlotInterval>& interval) {
  const PlotWords words{heading(title, series.size(), interval),
                        "bars: years after re-dating; faint: before; shaded: optimum common interval", "interval",
                        "optimum common interval"};
  return svg_of(words, series, interval);
}

std::string dating_spans_svg(std::string_view title, std::span<const SeriesSpan> series, std::string_view master_name,
                             const PlotInterval& master) {
  const auto moving =
      std::count_if(series.begin(), series.end(), [](const SeriesSpan& s) { return s.proposed_first.has_value(); });
  const PlotWords words{xml_text(title) + ": " + std::to_string(series.size()) + " series dated against " +
                            xml_text(master_name) + ", " + std::to_string(moving) + " to move",
                        "bars: years in the file; green beneath: the place proposed; shaded: the master's years",
                        "master", "master"};
  return svg_of(words, series, master);
}

}  // namespace driver

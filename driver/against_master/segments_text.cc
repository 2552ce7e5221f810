// The segment check of the dating report: each series' segments at the years
// proposed for it (those its mends give it, or its best position), and at its
// years in the file beside them when they differ.
#include <string>
#include <vector>

#include "dating/critical_r.h"
#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"
#include "ringmend/dating_values.h"

namespace driver {

namespace {

std::string segments_heading(const dating::SegmentSettings& s) {
  const std::string lags = std::to_string(-s.max_lag) + " to +" + std::to_string(s.max_lag);
  const std::string critical_r = three_decimals(dating::critical_r(s.length, s.p));
  return "Segment check of every series at the years proposed for it and at its years in the file:\n" +
         std::to_string(s.length) + "-year segments from every year divisible by " + std::to_string(s.step) +
         ", and one more that ends at the last year\nthe series shares with the master; each against the master at "
         "lags " +
         lags +
         ". At lag L the series' year Y meets\nthe master's year Y + L: "
         "a negative lag marks a ring missing from the series, a positive one a false ring.\n"
         "Flag A: r at lag 0 below " +
         critical_r + ", the critical r of p = " + short_number(s.p) +
         " (one-tailed);\nflag B: another lag gives a higher r (the best lag and its r shown).\n";
}

const Columns kSegmentColumns{{"From", 6}, {"To", 6}, {"r", 6}, {"Flags", 5, true}, {"Best lag"}, {"Its r", 6}};

std::string segment_table(const dating::SegmentReport& report) {
  if (report.segments.empty()) return "  no segment within the years it shares with the master\n";
  std::string text = "  " + kSegmentColumns.head() + "\n";
  for (const dating::Segment& g : report.segments) {
    const std::string flags = g.flag_a && g.flag_b ? "A B" : g.flag_a ? "A" : g.flag_b ? "B" : "";
    const std::string line = kSegmentColumns.line({whole(g.first_year), whole(g.last_year), three_decimals(g.r), flags,
                                                   signed_whole(where<int64_t>(g.flag_b, g.best_lag)),
                                                   three_decimals(where(g.flag_b, g.best_lag_r))});
    text += "  " + line + "\n";
  }
  return text;
}

std::string mends_named(const dating::SeriesDating& s) {
  std::string text;
  for (const dating::FoundMend& m : s.search.mends) {
    text += (text.empty() ? "" : ", ") + std::string(dating::mend_word(m.mend.kind)) + " " + whole(m.mend.year);
  }
  return text;
}

// What stands before the table of the segments at `at`: the years there,
// those in the file alone on the series' first line, or after the others.
std::string place_heading(const dating::SeriesDating& s, ringmend::SegmentPlace at, bool alone) {
  const std::string here = whole(s.first_year) + " to " + whole(s.last_year());
  const int64_t last = s.new_last_year();
  switch (at) {
    case ringmend::SegmentPlace::mended:
      return "mended (" + mends_named(s) + "), at its new years " + whole(last - s.new_count() + 1) + " to " +
             whole(last) + "\n";
    case ringmend::SegmentPlace::proposed: {
      const std::string years = whole(s.placement.best_first_year) + " to " + whole(s.placement.best_last_year);
      return s.has_new_years() ? "at the proposed years " + years + "\n"
                               : "at its best position " + years + ", not proposed\n";
    }
    case ringmend::SegmentPlace::file:
      break;
  }
  return alone ? here + "\n" : "  at its years in the file, " + here + ":\n";
}

std::string series_segments(const dating::SeriesDating& s) {
  const std::string here = whole(s.first_year) + " to " + whole(s.last_year());
  std::string text = one_line(s.id) + "  ";
  switch (s.misreading) {
    case Misreading::tabs:
      return text + here + ": not checked, tabs stand between its values\n";
    case Misreading::out_of_sequence:
      return text + here + ": not checked, its line years are out of sequence\n";
    case Misreading::none:
      break;
  }
  const std::vector<ringmend::PlacedSegments> placed = ringmend::placed_segments(s);
  for (const ringmend::PlacedSegments& p : placed) {
    text += place_heading(s, p.at, placed.size() == 1) + segment_table(*p.report);
  }
  return text;
}

}  // namespace

void append_segments_text(std::string& text, const DatingContext& context) {
  // Room for all at once: the check of a large file is large, and a text
  // that grows by doubling holds twice its size while it moves.
  constexpr size_t kLine = 56, kSeries = 120;
  size_t room = 0;
  for (const dating::SeriesDating& s : context.series) {
    room += kSeries + kLine * s.segments.segments.size();
    if (s.segments_proposed) room += kLine * s.segments_proposed->segments.size();
    if (s.mended()) room += kLine * s.search.mends.back().segments_after.segments.size();
  }
  text.reserve(text.size() + room);
  text += segments_heading(context.segments);
  for (const dating::SeriesDating& s : context.series) text.append("\n").append(series_segments(s));
}

}  // namespace driver

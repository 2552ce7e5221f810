// The report of a file dated against itself: what the check of an already
// dated collection shows beside the placements.
#include <string>

#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

std::string intercorrelation_text(const DatingContext& c) {
  const dating::Intercorrelation& inter = c.check->intercorrelation;
  size_t with_r = 0;
  for (const std::optional<double>& r : inter.r) with_r += r ? 1 : 0;
  return "Series intercorrelation: " + three_decimals(inter.mean) + ", the mean r of " + std::to_string(with_r) +
         " series, each with the master of the others\n";
}

const Columns kFlaggedColumns{{"ID", 8, true}, {"From", 6}, {"To", 6}, {"r", 6}, {"Flags", 5, true}, {"Best lag"}};

std::string flagged_text(std::span<const dating::SeriesDating> series) {
  size_t checked = 0;
  std::string rows;
  size_t flagged = 0;
  for (const dating::SeriesDating& s : series) {
    checked += s.segments.segments.size();
    for (const dating::Segment& g : s.segments.segments) {
      if (!g.flag_a && !g.flag_b) continue;
      ++flagged;
      const std::string flags = g.flag_a && g.flag_b ? "A B" : g.flag_a ? "A" : "B";
      rows += "  " + kFlaggedColumns.line({one_line(s.id), whole(g.first_year), whole(g.last_year), three_decimals(g.r),
                                           flags, signed_whole(where<int64_t>(g.flag_b, g.best_lag))}) + "\n";
    }
  }
  std::string text = "Flagged segments: " + std::to_string(flagged) + " of " + std::to_string(checked) +
                     " segments checked at the years in the file\n";
  return flagged == 0 ? text : text + "  " + kFlaggedColumns.head() + "\n" + rows;
}

const Columns kStatisticsColumns{{"ID", 8, true}, {"AR order"}, {"Mean sens."}, {"AC1", 6}, {"Mean width"},
                                 {"Rings of 0"}};

std::string statistics_text(std::span<const dating::SeriesDating> series) {
  std::string text = "\nSeries: the order of the AR model of its prewhitening, mean sensitivity, first-order "
                     "autocorrelation (AC1)\nof its widths, mean width, and rings of width 0 (absent rings)\n" +
                     kStatisticsColumns.head() + "\n";
  for (const dating::SeriesDating& s : series) {
    const dating::SeriesStatistics& st = s.statistics;
    const bool has = s.misreading == Misreading::none;
    text += kStatisticsColumns.line({one_line(s.id), whole(where<int64_t>(has, st.ar_order)),
                                     three_decimals(where(has, st.mean_sensitivity)),
                                     three_decimals(where(has, st.first_order_autocorrelation)),
                                     three_decimals(where(has, st.mean_width)),
                                     whole(where<int64_t>(has, st.zero_rings))}) +
            "\n";
  }
  return text;
}

// Runs of years of one depth, "1000 to 1034: 1".
std::string depth_text(const dating::SampleDepth& depth) {
  std::string text = "\nSample depth of the master: how many series have a value, by runs of years\n";
  const std::vector<int32_t>& n = depth.series;
  for (size_t from = 0; from < n.size();) {
    size_t to = from;
    while (to + 1 < n.size() && n[to + 1] == n[from]) ++to;
    text += "  " + whole(int64_t{depth.first_year} + static_cast<int64_t>(from)) + " to " +
            whole(int64_t{depth.first_year} + static_cast<int64_t>(to)) + ": " + std::to_string(n[from]) + "\n";
    from = to + 1;
  }
  return text;
}

}  // namespace

std::string check_text(const DatingContext& c) {
  if (c.check == nullptr) return "";
  return "\nThe file is its own master: every series is checked against the master of all the others.\n" +
         intercorrelation_text(c) + flagged_text(c.series) + statistics_text(c.series) + depth_text(c.check->depth);
}

}  // namespace driver

// The report of a file dated against itself: what the check of an already
// dated collection shows beside the placements.
#include <algorithm>
#include <string>

#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

std::string intercorrelation_text(const DatingContext& c) {
  const dating::Intercorrelation& inter = c.collection->summary.intercorrelation;
  // Only series that have an r are counted, so the number can be below that of the series in the
  // file.
  size_t with_r = 0;
  for (const std::optional<double>& r : inter.r) with_r += r ? 1 : 0;
  return "Series intercorrelation: " + three_decimals(inter.mean) + ", the mean r of " + std::to_string(with_r) +
         " series, each with the master of the others\n";
}

const Columns kFlaggedColumns{{"ID", 8, true}, {"From", 6}, {"To", 6}, {"r", 6}, {"Flags", 5, true}, {"Best lag"}};

std::string flagged_text(std::span<const dating::SeriesDating> series) {
  // Counts every segment, flagged or not, and so has to be added up before the loop that skips the
  // unflagged ones.
  size_t checked = 0;
  std::string rows;
  size_t flagged = 0;
  for (const dating::SeriesDating& s : series) {
    checked += s.segments.segments.size();
    for (const dating::Segment& g : s.segments.segments) {
      if (!g.flag_a && !g.flag_b) continue;
      ++flagged;
      // One flag at least is set here, so a segment without A must have B.
      const std::string flags = g.flag_a && g.flag_b ? "A B" : g.flag_a ? "A" : "B";
      // The best lag hangs on the B flag: a segment flagged A alone has a row too, but its
      // condition is false. The cells follow the order of kFlaggedColumns.
      rows += "  " +
              kFlaggedColumns.line({one_line(s.id), whole(g.first_year), whole(g.last_year), three_decimals(g.r), flags,
                                    signed_whole(where<int64_t>(g.flag_b, g.best_lag))}) +
              "\n";
    }
  }
  std::string text = "Flagged segments: " + std::to_string(flagged) + " of " + std::to_string(checked) +
                     " segments checked at the years in the file\n";
  // The head of the table is put in only when there are rows; otherwise the sentence with the
  // counts stands alone.
  return flagged == 0 ? text : text + "  " + kFlaggedColumns.head() + "\n" + rows;
}

const Columns kStatisticsColumns{{"ID", 8, true}, {"AR order"},   {"Mean sens."},
                                 {"AC1", 6},      {"Mean width"}, {"Rings of 0"}};

std::string statistics_text(std::span<const dating::SeriesDating> series) {
  std::string text =
      "\nSeries: the order of the AR model of its prewhitening, mean sensitivity, first-order "
      "autocorrelation (AC1)\nof its widths, mean width, and rings of width 0 (absent rings)\n" +
      kStatisticsColumns.head() + "\n";
  for (const dating::SeriesDating& s : series) {
    const dating::SeriesStatistics& st = s.statistics;
    // A series that was misread keeps its row and its ID, while all five statistics depend on this
    // one condition.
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

// The depth of a year, 0 outside the years counted.
int32_t depth_in(const dating::SampleDepth& depth, int64_t year) {
  // Worked in 64 bits, so the difference of two far apart years does not overflow. With a first
  // year of 1000 and 50 counts, 1049 gives the last count and 1050 gives 0.
  const int64_t i = year - depth.first_year;
  return i >= 0 && i < static_cast<int64_t>(depth.series.size()) ? depth.series[static_cast<size_t>(i)] : 0;
}

// Runs of years of one depth both ways, "1000 to 1034: 3 with a width, 1 in the master".
std::string depth_text(const dating::SampleDepth& with_width, const dating::SampleDepth& in_master) {
  std::string text =
      "\nSample depth, by runs of years: the series with a width in the year, and the series in the "
      "master,\nwhich prewhitening leaves without the first years of each series (as many as its AR "
      "order)\nand without a series whose values do not vary\n";
  // The year after the last one counted: 50 counts from 1000 end at 1050. The loops below
  // therefore compare with < and not <=.
  const auto end_of = [](const dating::SampleDepth& d) {
    return int64_t{d.first_year} + static_cast<int64_t>(d.series.size());
  };
  // The earlier of the two first years, but the year of a depth without counts must not pull the
  // start back, so each is used only after a look at its counts.
  int64_t first = with_width.series.empty() ? in_master.first_year : with_width.first_year;
  if (!in_master.series.empty()) first = std::min<int64_t>(first, in_master.first_year);
  const int64_t end = std::max(end_of(with_width), end_of(in_master));
  // Each turn writes one run and goes on at the year after it, so the runs join without gaps or
  // overlaps. Years that neither depth covers, between two groups of series for instance, come out
  // as a run of 0 and 0.
  for (int64_t from = first; from < end;) {
    const int32_t width = depth_in(with_width, from), master = depth_in(in_master, from);
    // A run goes on only while both depths hold. If 3 series have a width from 1000 to 1049 but
    // the master goes from 1 to 2 series in 1035, the runs are 1000 to 1034 and 1035 to 1049.
    int64_t to = from;
    while (to + 1 < end && depth_in(with_width, to + 1) == width && depth_in(in_master, to + 1) == master) ++to;
    text += "  " + whole(from) + " to " + whole(to) + ": " + std::to_string(width) + " with a width, " +
            std::to_string(master) + " in the master\n";
    from = to + 1;
  }
  return text;
}

}  // namespace

std::string check_text(const DatingContext& c) {
  // Both pointers are tested here because the collection is read below, and in
  // intercorrelation_text, without another test.
  if (c.check == nullptr || c.collection == nullptr) return "";
  const dating::CollectionSummary& s = c.collection->summary;
  return "\nThe file is its own master: every series is checked against the master of all the others.\n" +
         intercorrelation_text(c) + flagged_text(c.series) + statistics_text(c.series) +
         depth_text(s.with_width, s.master.depth);
}

}  // namespace driver

// The summary at the head of the report of a file checked against itself:
// its figures, then the years and the series behind those that count them.
#include <string>
#include <vector>

#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

const Columns kFigureColumns{{"Figure", 36, true}, {"Value", 6}, {"What it is", 0, true}};

std::string figures_text(const DatingContext& c) {
  std::string text = "Summary of the collection, a figure a line, as --tables writes them to its summary table:\n  " +
                     kFigureColumns.head() + "\n";
  // The rows are made from summary_figures, so a figure added there shows here with no change to
  // this text.
  for (const SummaryFigure& f : summary_figures(c)) {
    text += "  " + kFigureColumns.line({f.name, f.value, f.definition}) + "\n";
  }
  return text;
}

// "1003 to 1040, 1200, 1680 to 1700", or "none".
std::string runs_text(std::span<const dating::YearRun> runs) {
  std::string text;
  for (const dating::YearRun& run : runs) {
    text += text.empty() ? "" : ", ";
    text += whole(run.first_year);
    // A run of a single year is written as that year alone.
    if (run.last_year != run.first_year) text += " to " + whole(run.last_year);
  }
  return text.empty() ? "none" : text;
}

std::string zero_rings_text(const DatingContext& c) {
  const dating::ZeroRings& zero = c.collection->summary.zero_rings;
  if (zero.rings == 0) return "Rings of width 0: none\n";
  std::string text = "Rings of width 0, by series (runs of years):\n";
  // The outer loop has no step of its own: the inner one moves k past the runs of one series. It
  // takes at least one run each time, so the loop ends. Runs of one series must be neighbours, or
  // its ID would head several lines.
  for (size_t k = 0; k < zero.runs.size();) {
    const size_t series = zero.runs[k].series;
    std::vector<dating::YearRun> runs;
    for (; k < zero.runs.size() && zero.runs[k].series == series; ++k) runs.push_back(zero.runs[k].years);
    // A run's series is a place in the collection's list, which in turn gives the place in
    // c.series. If that list is 0, 2, 3, a run of series 1 belongs to c.series[2].
    text += "  " + one_line(c.series[c.collection->series[series]].id) + ": " + runs_text(runs) + "\n";
  }
  text += "Rings of width 0, by year (how many series have one):";
  for (const dating::ZeroRingYear& year : zero.years) {
    text.append(" ").append(whole(year.year)).append(": ").append(std::to_string(year.series));
    // The last year is known by its address, so the loop must go by reference; a copy would never
    // match and would leave a trailing comma.
    if (&year != &zero.years.back()) text += ',';
  }
  return text + "\n";
}

const Columns kOutlierColumns{{"ID", 8, true}, {"Year", 5}, {"Residual", 8}, {"In sd", 6}};

std::string outliers_text(const DatingContext& c) {
  const std::vector<dating::ResidualOutlier>& outliers = c.collection->summary.outliers;
  if (outliers.empty()) return "Outliers (residuals beyond 3 sd of the series' own): none\n";
  std::string text = "Outliers (residuals beyond 3 sd of the series' own), by series and year:\n  " +
                     kOutlierColumns.head() + "\n";
  // Nothing is sorted here: the order the heading promises is the one the outliers are held in.
  for (const dating::ResidualOutlier& o : outliers) {
    text += "  " +
            kOutlierColumns.line({one_line(c.series[c.collection->series[o.series]].id), whole(o.year),
                                  three_decimals(o.residual), two_decimals(o.deviations)}) +
            "\n";
  }
  return text;
}

}  // namespace

std::string summary_text(const DatingContext& c) {
  // Both are needed: without either one the report gets no summary, not even the empty line that
  // opens it.
  if (c.check == nullptr || c.collection == nullptr) return "";
  const dating::CollectionSummary& s = c.collection->summary;
  std::string text(1, '\n');
  text.append(figures_text(c)).append("Years with EPS below 0.85: ").append(runs_text(s.signal.below));
  return text.append("\n").append(zero_rings_text(c)).append(outliers_text(c));
}

}  // namespace driver

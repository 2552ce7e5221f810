#pragma once
// The parts of the texts that dating writes, each made in a file of its own
// and put together by dating_texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dating/placement.h"
#include "dating/series_dating.h"
#include "driver/against_master/report_context.h"
#include "ringmend/series_outcome.h"
#include "ringmend/table_refusals.h"

namespace driver {

// For each series, why it cannot have its line in the years table when it
// has new years and cannot (see ringmend/table_refusals.h).
using ringmend::Refusals;
using ringmend::table_refusals;

// The years table, which --years reads back as it stands; `dated` series
// have new years.
std::string dates_text(const DatingContext& context, const Refusals& refusals, int32_t dated);

// The report's heading: the files, the master, the method and the settings.
std::string heading(const DatingContext& context);

// The verdict with its reason, as both files give it.
std::string verdict_text(const dating::SeriesDating& s, const dating::DatingSettings& settings);

// The table of placements, a row a series, and as the report writes it.
std::vector<PlacementRow> placement_rows(const DatingContext& context, const Refusals& refusals);
std::string placements_text(std::span<const PlacementRow> rows);

// What a series came to, as the totals count it.
using ringmend::Outcome;

// How many series came to each outcome, counted once for every text that tells them.
class OutcomeCounts {
 public:
  explicit OutcomeCounts(std::span<const dating::SeriesDating> series);
  int32_t of(Outcome outcome) const { return counts_[static_cast<size_t>(outcome)]; }
  size_t series() const { return series_; }

 private:
  std::array<int32_t, static_cast<size_t>(Outcome::count)> counts_{};
  size_t series_ = 0;
};

// "N series: ... dated, ... ambiguous, ..." with the rarer outcomes when there are any.
std::string totals_line(const OutcomeCounts& counts);

// The table of mends, which --mend reads back as it stands: a line
// "identifier insert YEAR" or "identifier merge YEAR" for each mend
// proposed, the evidence on lines beginning with #. The mends of a series
// that has no line in the years table, for the reason in `refusals`, are on
// such lines too.
std::string mends_text(const DatingContext& context, const Refusals& refusals);

// Where to look on the wood. A mend's list of years, best first, each with
// its t and the master's index: "1250 (t 13.73, master -1.52), ..."; its
// years alone (or the run of its likely years, given without a list); an
// error said near an end, as the verdict gives it ("the
// outer 25 rings sit a year late: look between 1958 and the end"); a
// series' lines of where to look, one a mend or error, as the page shows
// them; and the report's part of them all.
std::string looks_list(const dating::FoundMend& mend);
std::string look_years(const dating::FoundMend& mend);
std::string end_error_text(const dating::EndError& error);
std::vector<std::string> look_lines(const dating::SeriesDating& s);
std::string looks_text(const DatingContext& context);

// The parts of the report of a file checked against itself: the series
// intercorrelation, the flagged segments, the statistics of every series
// and the sample depth both ways.
std::string check_text(const DatingContext& context);

// The correlation in the report's words: "Pearson's r", "Spearman's rho".
std::string_view correlation_words(dating::Correlation how);

// One figure of the summary of a collection, as the report and its table
// give it: its name, its value ("-" where there is none) and what it is.
struct SummaryFigure {
  std::string name;
  std::string value;
  std::string definition;
};

// Of context.collection; none without it.
std::vector<SummaryFigure> summary_figures(const DatingContext& context);

// The summary at the head of the report of a file checked against itself:
// the figures, then the years and series behind those that count them.
std::string summary_text(const DatingContext& context);

// The series of a file checked against itself in the order to look at
// them, each with why.
std::string attention_text(const DatingContext& context);

// A segment's flags as the tables write them: "A", "B-1", "A B+1"; empty
// for none.
std::string segment_flags(bool flag_a, bool flag_b, int32_t best_lag);

// The segments of every series at its years in the file as one table, a
// row a series and a column a segment: laid out for the report of a file
// checked against itself, and tab-separated.
std::string segment_grid_text(const DatingContext& context);
std::string segments_table(const DatingContext& context);

// The tab-separated tables of the placements and of the summary.
std::string placements_table(std::span<const PlacementRow> rows);
std::string summary_table(const DatingContext& context);

// The segment check of every series, at its years in the file and where it
// would stand, after `text`.
void append_segments_text(std::string& text, const DatingContext& context);

}  // namespace driver

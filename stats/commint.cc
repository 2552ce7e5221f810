/*
 * Gathers the time span and the optimum common interval of a set of series into a summary, then
 * prints it. Each series becomes one text record; the records are sorted, and the years the search
 * gets are read back from the sorted text, not taken from the caller's arrays. The order of the
 * texts therefore decides which of two blocks with equal rings wins. A record that does not read
 * back ends the summary early, and the writer then puts out that record instead of the report.
 */
#include "stats/commint.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "recordio/layout.h"
#include "recordio/year_arithmetic.h"

namespace stats {

using namespace recordio;

namespace {

// Starting values for the running minimum and maximum, set far apart the wrong way round so that
// ordinary years replace both at the first series.
constexpr int32_t kSpanStartInitial = 32000;
constexpr int32_t kSpanEndInitial = -32000;

const Layout kFrameOpening = layout(newline, skip(3), repeat(42, lit("*")));
const Layout kTimeSpan = layout(skip(2), " **  Time span of chronology: ", integer(5), " to", integer(5));
const Layout kSeriesCount = layout(skip(2), " **  Number of series in chronology: ", integer(6));
const Layout kOptimum = layout(skip(2), " **  Optimum common interval: ", integer(5), " to", integer(5));
const Layout kYearsIncluded = layout(skip(2), " **  Number of years included: ", integer(12));
// One layout with a newline inside it: a single write gives two lines and takes both numbers,
// series first and rings second.
const Layout kSeriesAndRings = layout(skip(2), " **  Number of Series included:     ", integer(7), newline, skip(2),
                                      " **  Number of rings:               ", integer(7));
const Layout kFrameClosing = layout(skip(3), repeat(42, lit("*")));

const Layout kUnreadableRecord = layout(skip(1), "error reading sqc)");

}  // namespace

CommonIntervalSummary summarise_common_interval(std::span<const int32_t> fyom, std::span<const FixedText<8>> id,
                                                std::span<const int32_t> nval, int32_t n) {
  // A zero or negative n counts as no series; without the test a negative n would become a huge
  // size in the cast.
  const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
  assert(count <= fyom.size() && count <= id.size() && count <= nval.size());

  // The span of all series, and one work record per series in slot order.
  CommonIntervalSummary summary;
  summary.series_in_file = n;
  int32_t span_start = kSpanStartInitial;
  int32_t span_end = kSpanEndInitial;
  std::vector<WorkRecord> sqc(count);  // sqc: the work record of each series, sorted in place
  for (size_t t = 0; t < count; ++t) {
    // A series of 5 values from 1901 has the last year 1905.
    const int32_t last = last_year_of(fyom[t], nval[t]);
    span_start = std::min(span_start, fyom[t]);
    span_end = std::max(span_end, last);
    write_work_record(sqc[t], last, fyom[t], nval[t], n, id[t]);
  }

  // Records that compare equal are the same text, so any sort gives the same
  // table.
  std::sort(sqc.begin(), sqc.end(), ranks_before);

  // The years come back from the records in sorted order. Equal last years
  // stand together, so each enters the distinct list once.
  std::vector<int32_t> first_years(count);
  std::vector<int32_t> last_years(count);
  std::vector<int32_t> distinct_last_years;
  distinct_last_years.reserve(count);
  for (size_t j = 0; j < count; ++j) {
    if (!read_work_record(sqc[j], last_years[j], first_years[j])) {
      // A last year of 123456, for example, does not fit its 5 columns, is written as asterisks
      // and ends up here. The span and the best interval are still at their defaults, since they
      // are filled in only after the loop.
      summary.readable = false;
      summary.unreadable_record = sqc[j];
      return summary;
    }
    if (distinct_last_years.empty() || last_years[j] != distinct_last_years.back()) {
      distinct_last_years.push_back(last_years[j]);
    }
  }

  // With no series the summary keeps its zeros; without this test the starting values 32000 and
  // -32000 would be reported as the span.
  if (count > 0) {
    summary.span_start = span_start;
    summary.span_end = span_end;
    summary.best = find_optimum_interval(first_years, last_years, distinct_last_years);
  }
  return summary;
}

void write_common_interval_report(Channels& channels, const CommonIntervalSummary& summary, int32_t channel) {
  if (!summary.readable) {
    channels.write_free_text(channel, view(summary.unreadable_record));
    channels.write(kConsole, kUnreadableRecord);
    return;
  }
  const CommonInterval& best = summary.best;
  channels.write(channel, kFrameOpening);
  channels.write(channel, kTimeSpan, {summary.span_start, summary.span_end});
  channels.write(channel, kSeriesCount, {summary.series_in_file});
  channels.write(channel, kOptimum, {best.first_year, best.last_year});
  channels.write(channel, kYearsIncluded, {best.years});
  channels.write(channel, kSeriesAndRings, {best.series, best.rings});
  channels.write(channel, kFrameClosing);
}

CommonIntervalSummary commint(Channels& channels, int32_t capacity, std::span<const int32_t> fyom,
                              std::span<const FixedText<8>> id, std::span<const int32_t> nval, int32_t n,
                              int32_t channel) {
  // Tested before the tables are read: they hold at least `capacity` slots, so an n that passes
  // also meets the assert in summarise_common_interval.
  if (n > capacity) channels.stop(" too many series for subroutine Commint");
  const CommonIntervalSummary summary = summarise_common_interval(fyom, id, nval, n);
  write_common_interval_report(channels, summary, channel);
  return summary;
}

}  // namespace stats

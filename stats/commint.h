#pragma once
// Commint: the common-interval report appended to the output file at the end
// of a run. Seven framed lines: the time span of all series, their number, and
// the optimum common interval (the block of years F..L holding the most rings
// in series that cover every year of it) with its years, series and rings.

#include <cstdint>
#include <span>

#include "recordio/channels.h"
#include "recordio/fixed_text.h"
#include "stats/common_interval_search.h"
#include "stats/work_record.h"

namespace stats {

// What the report says, found once and then written, or shown elsewhere.
struct CommonIntervalSummary {
  int32_t span_start = 0;
  int32_t span_end = 0;
  int32_t series_in_file = 0;
  CommonInterval best;
  // False when a work record did not read back: then only that record is
  // written in place of the report, and nothing above it holds.
  bool readable = true;
  WorkRecord unreadable_record{};
};

// The span and the optimum common interval of series 1..n. fyom[0], id[0],
// nval[0] belong to slot 1; the tables hold at least n slots. The store is
// only read.
CommonIntervalSummary summarise_common_interval(std::span<const int32_t> fyom,
                                                std::span<const recordio::FixedText<8>> id,
                                                std::span<const int32_t> nval, int32_t n);

// Writes the framed report of `summary` to `channel`. An unreadable summary
// writes its record to `channel` as a free-form line instead, and the
// console shows " error reading sqc)".
void write_common_interval_report(recordio::Channels& channels, const CommonIntervalSummary& summary, int32_t channel);

// Commint: appends the framed common-interval report of series 1..n to
// `channel`: the summary, then its report. The tables hold at least
// `capacity` slots, the most series the report takes: more end the run
// through the stop. With no series the report shows 0 for every number.
// Gives the summary it wrote.
CommonIntervalSummary commint(recordio::Channels& channels, int32_t capacity, std::span<const int32_t> fyom,
                              std::span<const recordio::FixedText<8>> id, std::span<const int32_t> nval, int32_t n,
                              int32_t channel);

}  // namespace stats

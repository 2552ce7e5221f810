#pragma once
// Commint: the common-interval report appended to the output file at the end
// of a run. Seven framed lines: the time span of all series, their number, and
// the optimum common interval (the block of years F..L holding the most rings
// in series that cover every year of it) with its years, series and rings.

#include <cstdint>
#include <span>

#include "recordio/channels.h"
#include "recordio/fixed_text.h"

namespace stats {

// The most series the report takes; more end the run through the stop.
inline constexpr int32_t kMaxReportSeries = 50000;

// Appends the framed common-interval report of series 1..n to `channel`.
// fyom[0], id[0], nval[0] belong to slot 1; the tables hold `capacity` slots
// and n never exceeds them. The store is only read.
//
// A work record whose last or first year does not fit its 5 columns does not
// read back: that record goes to `channel` as a free-form line, the console
// shows " error reading sqc)" and no report is written. With no series the
// report shows 0 for every number.
void commint(recordio::Channels& channels, int32_t capacity, std::span<const int32_t> fyom,
             std::span<const recordio::FixedText<8>> id, std::span<const int32_t> nval, int32_t n,
             int32_t channel);

}  // namespace stats

#pragma once
// The numbers of the channels a run reads and writes its files on, all in
// one place: they show in the failure reports ("? READ(UNIT=13,..."), so a
// number once given stays.

#include <cstdint>

namespace ringmend {

inline constexpr int32_t kInputChannel = 13;       // the file a run reads
inline constexpr int32_t kTableChannel = 13;       // a table read before the files: a years table, mends
inline constexpr int32_t kOutputChannel = 15;      // re-dating's series, or dating's years table
inline constexpr int32_t kReportChannel = 16;      // the report in a file of its own
inline constexpr int32_t kPlotChannel = 17;        // the plot of the spans
inline constexpr int32_t kEchoChannel = 18;        // the echo lines of every series (--verbose)
inline constexpr int32_t kMendsChannel = 19;       // dating's table of mends
inline constexpr int32_t kChangesChannel = 20;     // the record of every change (--log)
inline constexpr int32_t kSegmentsChannel = 21;    // dating's table of segments (--tables)
inline constexpr int32_t kPlacementsChannel = 22;  // dating's table of placements (--tables)
inline constexpr int32_t kSummaryChannel = 23;     // dating's summary of the file (--tables)
inline constexpr int32_t kSeriesPlotChannel = 24;  // the bench view of one series (--series-plot)

}  // namespace ringmend

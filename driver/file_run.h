#pragma once
// What every run does with its one input file, however the answers were
// given: the loop over its series (read, edit, write) and the report.

#include <cstdint>
#include <functional>
#include <optional>

#include "driver/series_store.h"
#include "recordio/channels.h"
#include "stats/commint.h"

namespace driver {

inline constexpr int32_t kInputChannel = 13;
inline constexpr int32_t kOutputChannel = 15;

// Called for slot t right after the reader has filled it, before its edit.
using BeforeEdit = std::function<void(SeriesStore& store, int32_t t)>;

// Reads every series of channel 13 with the store's read mode, edits it and
// writes it to channel 15, counting it in `ntotal` and `nfromfile`. The echo
// lines of each series go to `echo_channel`, or nowhere without one.
void read_every_series(recordio::Channels& channels, SeriesStore& store,
                       std::optional<int32_t> echo_channel = recordio::kConsole, const BeforeEdit& before_edit = {});

// The common-interval report of the store's series on `report_channel`, or,
// without a channel, only what it would say. Over kSeriesCapacity series it
// is skipped with a line on the console and gives nothing.
std::optional<stats::CommonIntervalSummary> report_common_interval(recordio::Channels& channels,
                                                                   const SeriesStore& store,
                                                                   std::optional<int32_t> report_channel);

}  // namespace driver

#pragma once
// What happens to each series between reading and writing: its mean, the
// optional reversal, the new last and first years, and the two echo lines.

#include <optional>
#include <span>

#include "decadal/trrw.h"
#include "driver/series_store.h"
#include "recordio/channels.h"

namespace driver {

// The mean of values summed in order in single precision; with no values it
// is the not-a-number whose sign bit is set.
float series_mean(std::span<const float> values);

// Reverses values 1..n through the scratch buffer.
void reverse_values(std::span<float> values, std::span<float> scratch);

// Edits slot t and hands it to the writer on `output_channel`. The two echo
// lines go to `echo_channel`, or nowhere without one; the question for the
// new last year, when each series is asked, to the console.
void edit_series(recordio::Channels& channels, decadal::Trrw& trrw, SeriesStore& store, int32_t t,
                 int32_t output_channel, std::optional<int32_t> echo_channel = recordio::kConsole);

}  // namespace driver

#pragma once
// What happens to each series between reading and writing: its mean, the
// optional reversal, the new last and first years, and the two echo lines.

#include <optional>
#include <span>

#include "driver/run/new_years.h"
#include "driver/run/series_store.h"
#include "recordio/channels.h"

namespace driver {

// The mean of values summed in order in single precision; with no values it
// is the not-a-number whose sign bit is set.
float series_mean(std::span<const float> values);

// Reverses the values through the scratch buffer.
void reverse_values(std::span<float> values, std::span<float> scratch);

// Edits slot t: its mean, the reversal when `reverse` is set, and its new
// years from `new_years`. The two echo lines go to `echo_channel`, or
// nowhere without one. Gives the first year the series had before.
int32_t edit_series(recordio::Channels& channels, SeriesTables& tables, int32_t t, bool reverse, NewYears& new_years,
                    std::optional<int32_t> echo_channel);

}  // namespace driver

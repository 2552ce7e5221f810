#pragma once
// The span plot written to its file, a line at a time.

#include <cstdint>
#include <string_view>

#include "recordio/channels.h"

namespace driver {

// Opens `name` on channel `unit`, writes the lines of `svg` (ended by line
// feeds) and closes it.
void write_spans_plot(recordio::Channels& channels, int32_t unit, std::string_view name, std::string_view svg);

}  // namespace driver

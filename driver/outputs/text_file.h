#pragma once
// A text written whole to a file of its own, a line at a time: the span
// plot, and the years table and the report of dating.

#include <cstdint>
#include <string_view>

#include "recordio/channels.h"

namespace driver {

// Writes the lines of `text` (ended by line feeds) on channel `unit`.
void write_lines(recordio::Channels& channels, int32_t unit, std::string_view text);

// Opens `name` on channel `unit`, writes the lines of `text` and closes it.
void write_text_file(recordio::Channels& channels, int32_t unit, std::string_view name, std::string_view text);

}  // namespace driver

#pragma once
// datar: reads a series given as a data block: a title line (the one with "#"
// in column 80), any further lines, a header line with the count of values,
// the first year and the layout of the value lines in columns 23-30, and then
// the value lines, read with that layout.

#include <cstdint>
#include <span>

#include "decadal/finding_reporter.h"
#include "recordio/channels.h"

namespace decadal {

// How the read of a block came out: all its values read; a header found but
// its values not (they failed to read, or the channel ended among them; the
// console has been told); or the end of the channel before any header.
enum class BlockRead { complete, broken, no_header };

// Reads one block from `channel`. `line` (its first `linelength` characters,
// at most 80) receives every line read that does not begin with "n  ", so it
// ends up holding the title. Sets `nval` and `fyom` from the header and fills
// values(1..nval); `nval` is -999 when the channel ends before a header was
// found. A read error of the system ends the run with the failure report.
BlockRead datar(recordio::Channels& channels, std::span<char> line, int32_t& nval, std::span<float> values,
                int32_t& fyom, int32_t channel, int32_t linelength);
// The same, its messages and its stop said through `reporter`.
BlockRead datar(FindingReporter& reporter, recordio::Channels& channels, std::span<char> line, int32_t& nval,
                std::span<float> values, int32_t& fyom, int32_t channel, int32_t linelength);

}  // namespace decadal

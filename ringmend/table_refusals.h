#pragma once
// Which series with new years a table of years or of mends cannot name, and
// why: a table gives each line to every series of its identifier, so the
// series' new years and its mends stand there as notes instead, which
// --years and --mend pass over.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dating/series_dating.h"

namespace ringmend {

// For each series, why it cannot have its lines in the tables when it has
// new years and cannot; nothing for the others.
using Refusals = std::vector<std::optional<std::string>>;

Refusals table_refusals(std::span<const dating::SeriesDating> series);

}  // namespace ringmend

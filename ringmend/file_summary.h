#pragma once
// The summary of a whole file dated against itself, as the rows and figures
// of the library: those of the program's report and of its summary table.

#include <span>

#include "dating/prepared_series.h"
#include "dating/series_dating.h"
#include "dating/series_statistics.h"
#include "ringmend/ringmend.h"

namespace ringmend {

// Of `series` as dated; `read` and `prepared` are those of the series read
// as meant, in their order, as read and as dating prepared them; `settings`
// those they were dated with.
FileSummary file_summary(std::span<const dating::SeriesDating> series, std::span<const dating::ReadValues> read,
                         std::span<const dating::PreparedSeries> prepared,
                         const dating::SeriesDatingSettings& settings);

}  // namespace ringmend

#pragma once
// The numbers of a series dated, as the rows of the library's tables and the
// cells of the program's report take them: which number stands in which
// column, and which segment check at which years.

#include <span>
#include <vector>

#include "dating/sample_depth.h"
#include "dating/segment_check.h"
#include "dating/series_dating.h"
#include "dating/series_statistics.h"
#include "ringmend/ringmend.h"

namespace ringmend {

// The row of `s` in the table of placements: its best position, or for a
// series with mends its years after them and the score of the series as
// they write it; a series identical to the master has no t or z worth a number.
PlacementRow placement_row(const dating::SeriesDating& s);

// The segment checks of `s`, in the order a report shows them: at the years
// its mends give it or at its best position (when that is elsewhere), then
// at its years in the file. None for a series whose values may be misread.
struct PlacedSegments {
  SegmentPlace at = SegmentPlace::file;
  const dating::SegmentReport* report = nullptr;
};
std::vector<PlacedSegments> placed_segments(const dating::SeriesDating& s);

void add_segment_rows(const dating::SeriesDating& s, std::vector<SegmentRow>& rows);
void add_mend_rows(const dating::SeriesDating& s, std::vector<MendRow>& rows);

// The figures of the whole file. The intercorrelation and the depth are of
// the series that were prepared for them, those read as meant, in their order.
FileSummary file_summary(std::span<const dating::SeriesDating> series, const dating::Intercorrelation& inter,
                         const dating::SampleDepth& width_depth, const dating::SampleDepth& depth);

}  // namespace ringmend

#pragma once
// The numbers of a series dated, as the rows of the library's tables and the
// cells of the program's report take them: which number stands in which
// column, and which segment check at which years.

#include <optional>
#include <string>
#include <vector>

#include "dating/segment_check.h"
#include "dating/series_dating.h"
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
// The mends of `s`, series `k` of the file, each with why the table of
// mends has it on a note (`refusal`, the series' own; see table_refusals.h).
void add_mend_rows(const dating::SeriesDating& s, size_t k, const std::optional<std::string>& refusal,
                   std::vector<MendRow>& rows);
void add_end_error_rows(const dating::SeriesDating& s, size_t k, std::vector<EndErrorRow>& rows);

}  // namespace ringmend

#pragma once
// What the tabs of a line do to its fields. Every line is read with its tabs
// expanded to stops of 8 columns and its fields are then taken by their
// fixed columns, so that a file whose values are separated by tabs (a common
// export of lab software) is read with its values moved across the 6-column
// fields: 2428 as 24 and 28, -9999 as -9 and 999.

#include <string_view>

#include "decadal/series_kind.h"
#include "recordio/line_facts.h"

namespace decadal {

// Whether a tab of `line` becomes blanks from the year's first column on (a
// tab in the identifier's columns of a measurement line only brings the
// year to its place; on a chronology line any tab counts) and something
// other than blanks stands after it among the value fields (an extended
// identifier past them moves nothing).
bool tabs_move_fields(const recordio::LineFacts& facts, std::string_view line, SeriesKind kind);

// Whether a tab blanks the year columns of `line`, a text line, and a number
// follows: an identifier of 8 columns and a tab before the year, as a file
// separated by tabs writes it, which makes every line of a series text.
bool tab_blanks_the_year(const recordio::LineFacts& facts, std::string_view line, SeriesKind kind);

// The identifier of `line` as a data line would give it, trimmed.
std::string_view line_identifier(std::string_view line, SeriesKind kind);

}  // namespace decadal

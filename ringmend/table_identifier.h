#pragma once
// How a table of years or of mends names a series.

#include <cstdint>
#include <string>
#include <string_view>

namespace ringmend {

// A series' identifier as a table compares it: without white space at either end.
std::string_view table_identifier(std::string_view id);

// A line of a table that is no entry: blank, or a note beginning with "#".
bool is_table_note(std::string_view line);

// An identifier without the comma that ends it, which stands between it and the year.
std::string_view without_separator(std::string_view id);

// True when a line "identifier year" of a table, the identifier `id` as it
// stands, gives its year to `id`: not so when `id` is blank, begins with "#"
// (the line is a note) or ends in a comma (the one before the year).
bool table_can_name(std::string_view id);

// "line N: what": a problem of a table's line N.
std::string numbered(int32_t line, std::string_view what);

}  // namespace ringmend

#pragma once
// How a table of years or of mends names a series.

#include <cstdint>
#include <string>
#include <string_view>

namespace ringmend {

// A series' identifier as a table compares it: without white space at either end.
std::string_view table_identifier(std::string_view id);

// "line N: what": a problem of a table's line N.
std::string numbered(int32_t line, std::string_view what);

}  // namespace ringmend

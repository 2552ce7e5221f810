#pragma once
// Tables written tab-separated, a header line and one row a line, for R's
// read.delim and for spreadsheets. A cell holds no tab or line end, which
// would break its row: each becomes a blank.

#include <span>
#include <string>
#include <string_view>

namespace driver {

std::string tab_cell(std::string_view text);

// The cells as one line: tabs between, each cell as tab_cell makes it, a
// line feed after.
std::string tab_row(std::span<const std::string> cells);

}  // namespace driver

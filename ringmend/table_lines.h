#pragma once
// The reading of a table given to a run (the years table, the table of
// mends): every line of the file handed on in turn, as the channels split
// them, and what is wrong with each kept in order.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/file_system.h"

namespace ringmend {

// What is wrong with line number `line` (from 1), or nothing.
using TableLine = std::function<std::optional<std::string>(int32_t line, std::string_view text)>;

struct TableReading {
  bool loaded = false;            // read to its end, and no line was wrong
  std::vector<std::string> said;  // why not, a line each
};

TableReading read_table_lines(recordio::FileSystem& files, const std::string& name, const TableLine& add_line);

}  // namespace ringmend

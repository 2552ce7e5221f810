#pragma once
// The reading of a table given to batch use (the years table, the table of
// mends): every line of the file handed on in turn, each problem said under
// the file's name.

#include <optional>
#include <string>
#include <string_view>

#include "driver/base/batch_messages.h"
#include "recordio/file_system.h"
#include "ringmend/table_identifier.h"
#include "ringmend/table_lines.h"

namespace driver {

// What is wrong with line number `line` (from 1), or nothing.
using ringmend::TableLine;

// True when the file `name` was read to its end and no line of it was wrong.
bool read_table_lines(const std::string& name, recordio::FileSystem& files, Messages& messages,
                      const TableLine& add_line);

// The table of type Table (with add_line) read from the file `name`;
// nothing when the file is missing or a line of it is wrong.
template <typename Table>
std::optional<Table> load_table(const std::string& name, recordio::FileSystem& files, Messages& messages) {
  Table table;
  const auto add = [&](int32_t line, std::string_view text) { return table.add_line(line, text); };
  if (!read_table_lines(name, files, messages, add)) return std::nullopt;
  return table;
}

// "line N: what" (see ringmend/table_identifier.h).
using ringmend::numbered;

}  // namespace driver

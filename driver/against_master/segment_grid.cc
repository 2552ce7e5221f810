// The segment check of a file as one table, as the field reads it: a row a
// series, a column a segment of years, in each cell the series' r with the
// master over those years at its years in the file and its flags. The
// report lays it out in columns; its table for R is tab-separated.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dating/segment_table.h"
#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"
#include "driver/outputs/tab_separated.h"

namespace driver {

namespace {

// A series' segments at its years in the file; none for one not checked.
const dating::SegmentReport* checked_segments(const dating::SeriesDating& s) {
  return s.misreading == Misreading::none ? &s.segments : nullptr;
}

std::vector<dating::SegmentColumn> columns_of(const DatingContext& c) {
  std::vector<const dating::SegmentReport*> reports;
  for (const dating::SeriesDating& s : c.series) reports.push_back(checked_segments(s));
  return dating::segment_columns(reports, c.segments);
}

std::string column_head(const dating::SegmentColumn& column) {
  return whole(column.first_year) + "-" + whole(column.last_year);
}

std::string cell_text(const std::optional<dating::SegmentCell>& cell) {
  if (!cell) return "";
  const std::string flags = segment_flags(cell->flag_a, cell->flag_b, cell->best_lag);
  return three_decimals(cell->r) + (flags.empty() ? "" : " " + flags);
}

// Calls `row(cells)` for the heads, then for each series: its identifier,
// then its cell of each column. One row is held at a time: the grid of a
// large file has thousands of rows and hundreds of columns.
void each_row(const DatingContext& c, std::span<const dating::SegmentColumn> columns,
              const std::function<void(const std::vector<std::string>&)>& row) {
  std::vector<std::string> cells{"ID"};
  for (const dating::SegmentColumn& column : columns) cells.push_back(column_head(column));
  row(cells);
  for (const dating::SeriesDating& s : c.series) {
    cells.assign(1, one_line(s.id));
    for (const std::optional<dating::SegmentCell>& cell : dating::segment_row(checked_segments(s), columns)) {
      cells.push_back(cell_text(cell));
    }
    row(cells);
  }
}

}  // namespace

std::string segment_flags(bool flag_a, bool flag_b, int32_t best_lag) {
  std::string flags = flag_a ? "A" : "";
  if (flag_b) flags += (flag_a ? " B" : "B") + signed_whole(best_lag);
  return flags;
}

std::string segment_grid_text(const DatingContext& c) {
  if (c.check == nullptr) return "";
  const std::vector<dating::SegmentColumn> columns = columns_of(c);
  std::vector<size_t> widths(columns.size() + 1, 8);
  each_row(c, columns, [&](const std::vector<std::string>& row) {
    for (size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], row[k].size());
  });
  std::string text =
      "\nSegments of every series at its years in the file, a column a segment: r with the master of "
      "the others,\nand its flags (B with the best lag)\n";
  std::string line;
  each_row(c, columns, [&](const std::vector<std::string>& row) {
    line.assign("  ").append(row[0]).append(widths[0] - row[0].size(), ' ');
    for (size_t k = 1; k < row.size(); ++k) line.append("  ").append(widths[k] - row[k].size(), ' ').append(row[k]);
    line.erase(line.find_last_not_of(' ') + 1);
    text.append(line).append("\n");
  });
  return text;
}

std::string segments_table(const DatingContext& c) {
  std::string text;
  each_row(c, columns_of(c), [&](const std::vector<std::string>& row) { text += tab_row(row); });
  return text;
}

}  // namespace driver

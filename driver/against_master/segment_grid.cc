// The segment check of a file as one table, as the field reads it: a row a
// series, a column a segment of years, in each cell the series' r with the
// master over those years at its years in the file and its flags. The
// report lays it out in columns; its table for R is tab-separated.
#include <algorithm>
#include <string>
#include <vector>

#include "dating/segment_table.h"
#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"
#include "driver/outputs/tab_separated.h"

namespace driver {

namespace {

// Every series' segments at its years in the file; none for one not checked.
dating::SegmentTable grid_of(const DatingContext& c) {
  std::vector<const dating::SegmentReport*> reports;
  for (const dating::SeriesDating& s : c.series) {
    reports.push_back(s.misreading == Misreading::none ? &s.segments : nullptr);
  }
  return dating::segment_table(reports, c.segments);
}

std::string column_head(const dating::SegmentColumn& column) {
  return whole(column.first_year) + "-" + whole(column.last_year);
}

std::string cell_text(const std::optional<dating::SegmentCell>& cell) {
  if (!cell) return "";
  const std::string flags = segment_flags(cell->flag_a, cell->flag_b, cell->best_lag);
  return three_decimals(cell->r) + (flags.empty() ? "" : " " + flags);
}

// The heads and cells of the grid: the identifier, then a segment a column.
std::vector<std::vector<std::string>> grid_cells(const DatingContext& c, const dating::SegmentTable& grid) {
  std::vector<std::vector<std::string>> rows(1, {"ID"});
  for (const dating::SegmentColumn& column : grid.columns) rows[0].push_back(column_head(column));
  for (size_t k = 0; k < c.series.size(); ++k) {
    std::vector<std::string>& row = rows.emplace_back(1, one_line(c.series[k].id));
    for (const std::optional<dating::SegmentCell>& cell : grid.rows[k]) row.push_back(cell_text(cell));
  }
  return rows;
}

}  // namespace

std::string segment_flags(bool flag_a, bool flag_b, int32_t best_lag) {
  std::string flags = flag_a ? "A" : "";
  if (flag_b) flags += (flag_a ? " B" : "B") + signed_whole(best_lag);
  return flags;
}

std::string segment_grid_text(const DatingContext& c) {
  if (c.check == nullptr) return "";
  const std::vector<std::vector<std::string>> rows = grid_cells(c, grid_of(c));
  std::vector<size_t> widths(rows[0].size(), 8);
  for (const std::vector<std::string>& row : rows) {
    for (size_t k = 0; k < row.size(); ++k) widths[k] = std::max(widths[k], row[k].size());
  }
  std::string text =
      "\nSegments of every series at its years in the file, a column a segment: r with the master of "
      "the others,\nand its flags (B with the best lag)\n";
  for (const std::vector<std::string>& row : rows) {
    std::string line = "  " + row[0] + std::string(widths[0] - row[0].size(), ' ');
    for (size_t k = 1; k < row.size(); ++k) line += "  " + std::string(widths[k] - row[k].size(), ' ') + row[k];
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

std::string segments_table(const DatingContext& c) {
  std::string text;
  for (const std::vector<std::string>& row : grid_cells(c, grid_of(c))) text += tab_row(row);
  return text;
}

}  // namespace driver

// The tables that --tables writes beside the report, tab-separated for R's
// read.delim and spreadsheets: the placements as the report gives them, and
// the summary a figure a row. A cell the report writes "-" (no value) is
// empty, which R reads as NA.
#include <string>
#include <vector>

#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"
#include "driver/outputs/tab_separated.h"

namespace driver {

std::string placements_table(std::span<const PlacementRow> rows) {
  const std::vector<std::string_view> heads = placement_heads();
  std::string text = tab_row(std::vector<std::string>(heads.begin(), heads.end()));
  for (const PlacementRow& row : rows) {
    std::vector<std::string> cells;
    for (const std::string& cell : row.cells) cells.emplace_back(table_value(cell));
    text += tab_row(cells);
  }
  return text;
}

std::string summary_table(const DatingContext& c) {
  std::string text = tab_row(std::vector<std::string>{"name", "value", "definition"});
  for (const SummaryFigure& f : summary_figures(c)) {
    text += tab_row(std::vector<std::string>{f.name, std::string(table_value(f.value)), f.definition});
  }
  return text;
}

}  // namespace driver

/*
 * Builds lines of a table: tab_row passes each cell through tab_cell, so the only tabs and line
 * feed in a row are those it adds itself.
 */
#include "driver/outputs/tab_separated.h"

#include <algorithm>

namespace driver {

std::string tab_cell(std::string_view text) {
  std::string plain(text);
  // Each character is replaced singly, so a carriage return and line feed become two blanks.
  std::replace_if(
      plain.begin(), plain.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return plain;
}

std::string tab_row(std::span<const std::string> cells) {
  std::string row;
  for (size_t k = 0; k < cells.size(); ++k) row.append(k == 0 ? "" : "\t").append(tab_cell(cells[k]));
  return row + "\n";
}

}  // namespace driver

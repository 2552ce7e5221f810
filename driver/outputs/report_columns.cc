/*
 * Lays out lines of text in fixed columns and turns numbers into the cells for them. The head and
 * the lines below it go through the same append_cell, which is what keeps them aligned. A missing
 * value becomes "-" in the number functions, and table_value turns that same mark into an empty
 * cell.
 */
#include "driver/outputs/report_columns.h"

#include <algorithm>
#include <cstdio>

namespace driver {

namespace {

constexpr std::string_view kNone = "-";
constexpr std::string_view kGap = "  ";

void append_cell(std::string& line, const Column& column, std::string_view cell) {
  if (!line.empty()) line += kGap;
  // A negative width is raised to zero before the cast, which would otherwise make it a huge pad.
  // Sizes are bytes, not characters.
  const size_t width = std::max(column.head.size(), static_cast<size_t>(std::max(column.width, int32_t{0})));
  const size_t pad = cell.size() < width ? width - cell.size() : 0;
  if (!column.left) line.append(pad, ' ');
  line += cell;
  if (column.left) line.append(pad, ' ');
}

std::string without_trailing_blanks(std::string line) {
  // For a line of blanks alone the search gives npos, and npos + 1 is 0, so the whole line goes.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace

std::string Columns::head() const {
  std::string line;
  for (const Column& column : columns_) append_cell(line, column, column.head);
  return without_trailing_blanks(std::move(line));
}

std::vector<std::string_view> Columns::heads() const {
  std::vector<std::string_view> heads;
  for (const Column& column : columns_) heads.push_back(column.head);
  return heads;
}

// Columns without a cell are filled with blanks; cells beyond the last column are left out.
std::string Columns::line(std::span<const std::string> cells) const {
  std::string line;
  auto cell = cells.begin();
  for (const Column& column : columns_) {
    append_cell(line, column, cell == cells.end() ? std::string_view() : std::string_view(*cell));
    if (cell != cells.end()) ++cell;
  }
  return without_trailing_blanks(std::move(line));
}

std::string whole(std::optional<int64_t> value) { return value ? std::to_string(*value) : std::string(kNone); }

std::string signed_whole(std::optional<int64_t> value) {
  if (!value) return std::string(kNone);
  std::string text = *value > 0 ? "+" : "";
  return text.append(std::to_string(*value));
}

// With two places -0.004 prints as "-0.00" and is shown as "0.00"; "-0.05" keeps its sign because
// of the 5.
static std::string decimals(std::optional<double> value, int places) {
  if (!value) return std::string(kNone);
  char text[320];  // room for the largest double
  std::snprintf(text, sizeof text, "%.*f", places, *value);
  std::string shown = text;
  // A small negative number rounds to zero, which has no sign.
  if (shown.starts_with('-') && shown.find_first_not_of("-0.") == std::string::npos) shown.erase(0, 1);
  return shown;
}

std::string two_decimals(std::optional<double> value) { return decimals(value, 2); }

std::string three_decimals(std::optional<double> value) { return decimals(value, 3); }

std::string short_number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Only a cell that is "-" as a whole is emptied, so "-3" stays. The result views the caller's text
// and must not outlive it.
std::string_view table_value(std::string_view cell) { return cell == kNone ? std::string_view() : cell; }

}  // namespace driver

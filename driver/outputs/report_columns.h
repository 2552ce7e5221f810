#pragma once
// The fixed columns of the dating report and the numbers in them, formatted
// in one place: whole numbers as they are, t and z with two decimals, r with
// three, and "-" where a value does not exist. A column is as wide as its
// head or its width, whichever is wider; a cell wider still pushes the rest
// of its line on rather than losing characters.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

struct Column {
  std::string_view head;
  int32_t width = 0;
  bool left = false;  // aligned left (text); numbers are aligned right
};

class Columns {
 public:
  Columns(std::initializer_list<Column> columns) : columns_(columns) {}

  // The heads of the columns, as one line without its line end.
  std::string head() const;
  // The heads alone, one a column.
  std::vector<std::string_view> heads() const;
  // One cell a column, as one line without its line end or trailing blanks.
  std::string line(std::span<const std::string> cells) const;
  std::string line(std::initializer_list<std::string> cells) const {
    return line(std::span<const std::string>(cells.begin(), cells.size()));
  }

 private:
  std::vector<Column> columns_;
};

// `value` where it exists, nothing otherwise.
template <typename T>
std::optional<T> where(bool exists, T value) {
  return exists ? std::optional<T>(value) : std::nullopt;
}

// A whole number; "-" when there is none.
std::string whole(std::optional<int64_t> value);
// A whole number with its sign ("+5", "-3", "0"); "-" when there is none.
std::string signed_whole(std::optional<int64_t> value);
// Two decimals ("0.62", "-1.05"); "-" when there is none.
std::string two_decimals(std::optional<double> value);
// Three decimals ("0.325", "-0.040"); "-" when there is none.
std::string three_decimals(std::optional<double> value);
// A number as short as it reads: "0.01", "50", "2.5".
std::string short_number(double value);

// A cell of the report as a table for R takes it: empty where the report
// writes "-", which R reads as a value that is not there.
std::string_view table_value(std::string_view cell);

}  // namespace driver

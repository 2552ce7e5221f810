#pragma once
// The record of every change a run makes to the years of its series, for
// R's read.delim and for spreadsheets.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dating/mend.h"
#include "driver/run/new_years.h"

namespace driver {

// The years of a series before a change and after it.
struct YearsChange {
  int64_t old_first = 0, old_last = 0;
  int64_t new_first = 0, new_last = 0;
};

// Where a change came from: a table and its line, or nowhere.
struct ChangeSource {
  std::string_view table;
  std::optional<int32_t> line;
};

// Where the new years of series `id` came from: the line of the years table
// `table` when `new_years` take them from it.
ChangeSource years_source(const NewYears& new_years, std::string_view table, std::string_view id);

// The columns: identifier, change (moved, insert or merge), the year of an
// insert or merge as the file stands, the old and the new first and last
// years, and the table and its line the change came from (empty for a last
// year or a shift given for all).
class ChangeLog {
 public:
  ChangeLog();

  // A mend, its change "insert" or "merge".
  void mended(std::string_view id, const dating::Mend& mend, const YearsChange& years, const ChangeSource& source);
  // New years; nothing when the years stay.
  void moved(std::string_view id, const YearsChange& years, const ChangeSource& source);

  // The header line and every row, each ended by a line feed.
  const std::string& text() const { return text_; }

 private:
  void row(std::string_view id, std::string_view change, const std::string& year, const YearsChange& years,
           const ChangeSource& source);

  std::string text_;
};

}  // namespace driver

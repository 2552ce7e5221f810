#include "ringmend/table_refusals.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "decadal/line_years.h"
#include "recordio/year_arithmetic.h"
#include "ringmend/table_identifier.h"

namespace ringmend {

namespace {

// Why a series with new years cannot have its line in the tables, if it
// cannot: a table must give its line to it and to no other series.
// `same_id` counts the series whose identifiers a table takes as this one.
std::optional<std::string> table_refusal(const dating::SeriesDating& s, size_t same_id) {
  if (table_identifier(s.id).empty()) return "a blank identifier cannot be named in a years table";
  if (same_id > 1) return std::to_string(same_id) + " series of the file have this identifier";
  const int32_t count = std::max(s.new_count(), int32_t{1});
  const decadal::LineYears years = decadal::line_years(recordio::first_year_of(s.new_last_year(), count), count);
  if (!decadal::fits_year_columns(years.first) || !decadal::fits_year_columns(years.last)) {
    return "no decadal file can hold its years";
  }
  if (!table_can_name(s.id)) return "a years table cannot name this identifier";
  return std::nullopt;
}

}  // namespace

Refusals table_refusals(std::span<const dating::SeriesDating> series) {
  std::map<std::string_view, size_t> uses;
  for (const dating::SeriesDating& s : series) ++uses[table_identifier(s.id)];
  Refusals refusals;
  for (const dating::SeriesDating& s : series) {
    refusals.push_back(s.has_new_years() ? table_refusal(s, uses[table_identifier(s.id)]) : std::nullopt);
  }
  return refusals;
}

}  // namespace ringmend

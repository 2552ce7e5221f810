// The years table that dating writes: a line "identifier year" for each
// series with new years, and a line beginning with # for every other one.
#include "driver/against_master/report_parts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "decadal/line_years.h"
#include "driver/outputs/report_columns.h"
#include "driver/tables/years_table.h"
#include "recordio/year_arithmetic.h"

namespace driver {

namespace {

std::string table_line(const dating::SeriesDating& s) {
  constexpr size_t kIdWidth = 8;
  std::string line = s.id;
  line.append(s.id.size() < kIdWidth ? kIdWidth - s.id.size() : 0, ' ');
  return line + "  " + whole(s.new_last_year());
}

// Why a series with new years cannot have its line in the years table, if
// it cannot: the table must give its year to it and to no other series.
// `same_id` counts the series whose identifiers the table takes as this one.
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

std::string dates_text(const DatingContext& c, const Refusals& refusals, int32_t dated) {
  std::string text = "# New last years of " + one_line(c.file) + ", dated against " + one_line(c.master.name) +
                     ": identifier and year, for ringmend --years\n";
  text += "# " + std::to_string(dated) + " of " + std::to_string(c.series.size()) +
          " series dated; each other series is named on a line like this one, with the reason\n";
  for (size_t k = 0; k < c.series.size(); ++k) {
    const dating::SeriesDating& s = c.series[k];
    if (!s.has_new_years()) {
      text += "# " + one_line(s.id) + " " + verdict_text(s, c.settings) + "\n";
    } else if (refusals[k]) {
      text += "# " + one_line(s.id) + " " + verdict_text(s, c.settings) + ", last year " + whole(s.new_last_year()) +
              ", but not in this table: " + *refusals[k] + "\n";
    } else {
      text += table_line(s) + "\n";
    }
  }
  return text;
}

}  // namespace driver

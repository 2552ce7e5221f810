// The years table that dating writes: a line "identifier year" for each
// series with new years, and a line beginning with # for every other one.
#include <optional>
#include <string>

#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

std::string table_line(const dating::SeriesDating& s) {
  constexpr size_t kIdWidth = 8;
  std::string line = s.id;
  line.append(s.id.size() < kIdWidth ? kIdWidth - s.id.size() : 0, ' ');
  return line + "  " + whole(s.new_last_year());
}

}  // namespace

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

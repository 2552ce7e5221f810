// Where to look on the wood: the short list of years of each mend, best
// first, and the errors said near an end of a series, as the report, the
// table of mends and the page give them.
#include <string>
#include <vector>

#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

std::string look_year(const dating::LookYear& l) {
  return whole(l.year) + " (t " + two_decimals(l.t) + ", master " + two_decimals(l.master) + ")";
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// A mend's line of where to look: its words and its list.
std::string mend_line(const dating::FoundMend& m) {
  return std::string(dating::mend_word(m.mend.kind)) + " " + whole(m.mend.year) + ": " + looks_list(m);
}

std::string end_line(const dating::EndError& e) { return end_error_text(e) + "; " + looks_list(e.likely); }

}  // namespace

std::string looks_list(const dating::FoundMend& m) {
  std::vector<std::string> years;
  for (const dating::LookYear& l : m.looks) years.push_back(look_year(l));
  return joined(years);
}

std::string look_years(const dating::FoundMend& m) {
  if (m.looks.empty()) return whole(m.look_first) + " to " + whole(m.look_last);  // a mend given without its list
  std::vector<std::string> years;
  for (const dating::LookYear& l : m.looks) years.push_back(whole(l.year));
  return joined(years);
}

std::string end_error_text(const dating::EndError& e) {
  const bool outer = e.end == dating::SeriesEnd::outer;
  const std::string rings = std::to_string(e.rings) + (e.rings == 1 ? " ring sits" : " rings sit");
  const std::string where = outer ? "between " + whole(e.look_first) + " and the end"
                                  : "between the start and " + whole(e.look_last);
  return std::string(outer ? "the outer " : "the inner ") + rings + " a year " + (e.late > 0 ? "late" : "early") +
         ": look " + where;
}

std::vector<std::string> look_lines(const dating::SeriesDating& s) {
  std::vector<std::string> lines;
  for (const dating::FoundMend& m : s.search.mends) lines.push_back(mend_line(m));
  if (s.mended() || !s.moved_whole()) {
    for (const dating::EndError& e : s.search.end_errors) lines.push_back(end_line(e));
  }
  return lines;
}

std::string looks_text(const DatingContext& c) {
  std::string lines;
  for (const dating::SeriesDating& s : c.series) {
    for (const std::string& line : look_lines(s)) lines += one_line(s.id) + "  " + line + "\n";
  }
  if (lines.empty()) return lines;
  return "\nWhere to look on the wood: for each mend and each error said near an end, at most five years, the\n"
         "most likely first (by the t of the series mended there with the ring the mend makes counted at half\n"
         "weight), each with its t (the ring as --mend writes it) and the master's prewhitened index in the year\n"
         "(below 0 where the trees grew less than their curves expect, as in the year of a ring lost).\n" +
         lines;
}

}  // namespace driver

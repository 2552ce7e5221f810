// The table of mends that dating writes beside its years table.
#include <string>

#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

// Written for a reader, not for --mend: the line starts with # and ends itself. Segments flagged
// too far off to refuse the mend are gathered first, and add nothing when there are none.
std::string evidence(const std::string& id, const dating::FoundMend& m) {
  std::string apart;
  for (const dating::Segment& g : m.flagged_apart) {
    apart += "; " + whole(g.first_year) + " to " + whole(g.last_year) + " flagged at lag " + signed_whole(g.best_lag) +
             ", too far to refuse it";
  }
  return "# " + id + ": t " + two_decimals(m.t_before) + " before, " + two_decimals(m.t_after) + " after; look at " +
         looks_list(m) + "; the likely years " + whole(m.look_first) + " to " + whole(m.look_last) + apart + "\n";
}

// An error said near an end: no line to apply, but where to look.
std::string said(const std::string& id, const dating::EndError& e) {
  return "# " + id + ": no mend, " + end_error_text(e) + "; look at " + looks_list(e.likely) + "\n";
}

std::string mend_words(const std::string& id, const dating::FoundMend& m) {
  return id + " " + std::string(dating::mend_word(m.mend.kind)) + " " + whole(m.mend.year);
}

}  // namespace

// The file and master names go through one_line because a line end inside one would put the rest
// of the name on a line without #, where a mend is expected. Refusals are looked up by the series'
// own position, so there must be one entry for each series, in the same order.
std::string mends_text(const DatingContext& c, const Refusals& refusals) {
  std::string text = "# Mends of " + one_line(c.file) + ", found against " + one_line(c.master.name) +
                     ": identifier, insert or merge, and the year\n# as the file stands, for ringmend --mend; "
                     "insert YEAR: the ring of YEAR is missing; merge YEAR: the rings\n# of YEAR - 1 and YEAR are "
                     "one ring of YEAR\n";
  for (size_t k = 0; k < c.series.size(); ++k) {
    const dating::SeriesDating& s = c.series[k];
    const std::string id = one_line(s.id);
    if (id.empty() && s.mended()) text += "# a series of blank identifier has mends, which a table cannot name\n";
    // A mend's line starts with the identifier, so a blank one has nothing to start with; its
    // errors near an end go unsaid as well.
    if (id.empty()) continue;
    for (const dating::FoundMend& m : s.search.mends) {
      // A series' mends and its new years go together, or neither does.
      text += evidence(id, m);
      // A refused mend keeps its words but behind #, with the reason after them, so it can be read
      // and is not applied.
      text += refusals[k] ? "# " + mend_words(id, m) + ", but not in this table: " + *refusals[k] + "\n"
                          : mend_words(id, m) + "\n";
    }
    if (s.mended() || s.said_near_an_end()) {
      for (const dating::EndError& e : s.search.end_errors) text += said(id, e);
    }
  }
  return text;
}

}  // namespace driver

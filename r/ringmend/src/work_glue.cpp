// The work on series: new years, mends, dating against a master.
#include <cpp11.hpp>
#include <optional>
#include <string>
#include <vector>

#include "glue.h"
#include "unfused.h"

using namespace cpp11::literals;

namespace {

// The series worked on, their changes, what stopped the work, and the
// entries of the table that named no series with their rows.
template <typename Entry>
cpp11::writable::list worked(const std::vector<ringmend::Series>& series, ringmend::Kind kind,
                             const std::vector<ringmend::Change>& changes, const std::string& problem,
                             const std::vector<Entry>& unmatched) {
  cpp11::writable::strings ids;
  cpp11::writable::integers lines;
  for (const Entry& e : unmatched) {
    ids.push_back(glue::native(e.id));
    lines.push_back(e.line);
  }
  return cpp11::writable::list({"set"_nm = glue::set_of(series, kind), "changes"_nm = glue::changes_of(changes),
                                "problem"_nm = glue::native(problem), "unmatched"_nm = ids,
                                "unmatched_lines"_nm = lines});
}

}  // namespace

// New last years: `how` 1 the year `year` for all, 2 a shift by `year`, 3
// the table of `ids` and `years` (`lines` its rows, `table` its name).
[[cpp11::register]] cpp11::list rm_redate(cpp11::list set, int kind, int how, int year, cpp11::strings ids,
                                          cpp11::integers years, cpp11::integers lines, std::string table) {
  const ringmend::Kind k = glue::kind_of(kind);
  ringmend::NewYears new_years = ringmend::LastYearForAll{year};
  if (how == 2) new_years = ringmend::ShiftForAll{year};
  if (how == 3) {
    ringmend::YearsTable given{table, {}};
    for (R_xlen_t i = 0; i < ids.size(); ++i) given.entries.push_back({std::string(ids[i]), years[i], lines[i]});
    new_years = std::move(given);
  }
  const ringmend::Redated redated = ringmend::redate(glue::series_of(set, k), new_years);
  return worked(redated.series, k, redated.changes, redated.problem, redated.unmatched);
}

// The table of mends in the file `path`, as --mend reads it.
[[cpp11::register]] cpp11::list rm_read_mends(std::string path) {
  const ringmend::MendsTableText read = ringmend::read_mends_table(path);
  cpp11::writable::strings ids, mends;
  cpp11::writable::integers years, lines;
  for (const ringmend::MendEntry& e : read.table.entries) {
    ids.push_back(glue::native(e.id));
    mends.push_back(std::string(dating::mend_word(e.mend.kind)));
    years.push_back(e.mend.year);
    lines.push_back(e.line);
  }
  return cpp11::writable::list({"id"_nm = ids, "mend"_nm = mends, "year"_nm = years, "line"_nm = lines,
                                "problem"_nm = glue::native(read.problem)});
}

// The mends of `ids`, `mends` ("insert" or "merge") and `years` applied, the
// table named `table`, its rows `lines`.
[[cpp11::register]] cpp11::list rm_mend(cpp11::list set, int kind, cpp11::strings ids, cpp11::strings mends,
                                        cpp11::integers years, cpp11::integers lines, std::string table) {
  const ringmend::Kind k = glue::kind_of(kind);
  ringmend::MendsTable given{table, {}};
  for (R_xlen_t i = 0; i < ids.size(); ++i) {
    const std::optional<dating::MendKind> word = dating::parse_mend_word(std::string(mends[i]));
    if (!word) {
      const std::string wrong = "expected insert or merge, not '" + std::string(mends[i]) + "'";
      return worked({}, k, {}, table + " row " + std::to_string(lines[i]) + ": " + wrong,
                    std::vector<ringmend::MendEntry>());
    }
    given.entries.push_back({std::string(ids[i]), {*word, years[i]}, lines[i]});
  }
  const ringmend::Mended mended = ringmend::apply_mends(glue::series_of(set, k), k, given);
  return worked(mended.series, k, mended.changes, mended.problem, mended.unmatched);
}

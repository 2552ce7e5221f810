// New last years for series held in memory, by the rules of the program's
// re-dating: the years of every value move together, the count stays.
#include <map>
#include <string>
#include <vector>

#include "recordio/trim.h"
#include "recordio/year_arithmetic.h"
#include "ringmend/ringmend.h"
#include "ringmend/table_identifier.h"
#include "ringmend/writable_years.h"

namespace ringmend {

namespace {

using recordio::wrap_add;
using recordio::wrap_sub;

// The entries of a years table by the identifier they give a year to.
using EntryIndex = std::map<std::string_view, size_t, std::less<>>;

// The index of `table`, or why it names a series twice.
std::string index_entries(const YearsTable& table, EntryIndex& index) {
  for (size_t k = 0; k < table.entries.size(); ++k) {
    const YearsEntry& e = table.entries[k];
    // The emplace leaves a known identifier as it was, so known points to the earlier entry and
    // the text can name its line.
    const auto [known, added] = index.emplace(table_identifier(e.id), k);
    if (!added) {
      const std::string line = numbered(e.line, std::string(table_identifier(e.id)) + " is given already on line " +
                                                    std::to_string(table.entries[known->second].line));
      return table.name.empty() ? line : table.name + " " + line;
    }
  }
  return {};
}

// Visited with the way the years are given, it answers with the last year of one series. The index
// and the marks matter for a table alone; a year or a shift for all leaves them untouched.
struct NewLastYear {
  const EntryIndex& index;
  std::string_view id;
  int32_t present_last;
  std::vector<char>& matched;

  int32_t operator()(const LastYearForAll& all) const { return all.year; }
  int32_t operator()(const ShiftForAll& shift) const { return wrap_add(present_last, shift.years); }
  int32_t operator()(const YearsTable& table) const {
    const auto found = index.find(table_identifier(id));
    // A series that the table does not name keeps its years and is no error.
    if (found == index.end()) return present_last;
    matched[found->second] = 1;
    return table.entries[found->second].year;
  }
};

// The change log's row of `s` moved to `new_first`, when its years change.
void log_move(const Series& s, int32_t new_first, const NewYears& how, const EntryIndex& index,
              std::vector<Change>& changes) {
  const auto n = static_cast<int32_t>(s.values.size());
  const int32_t old_last = wrap_sub(wrap_add(s.first_year, n), 1);
  const int32_t new_last = wrap_sub(wrap_add(new_first, n), 1);
  // A series whose years stay the same leaves no row in the log, even when the table names it.
  if (new_first == s.first_year && new_last == old_last) return;
  Change change{std::string(recordio::trim_blanks(s.id)),
                "moved",
                std::nullopt,
                s.first_year,
                old_last,
                new_first,
                new_last,
                {},
                std::nullopt};
  if (const auto* table = std::get_if<YearsTable>(&how)) {
    change.table = table->name;
    // The line is given when the entry came from a table; a year or a shift for all has neither
    // table nor line to show.
    if (const auto found = index.find(table_identifier(s.id)); found != index.end()) {
      change.line = table->entries[found->second].line;
    }
  }
  changes.push_back(std::move(change));
}

}  // namespace

Redated redate(std::span<const Series> series, const NewYears& new_years) {
  Redated redated;
  EntryIndex index;
  const YearsTable* table = std::get_if<YearsTable>(&new_years);
  // The table is indexed before any series is touched, so one that names a series twice gives back
  // the problem and no series.
  if (table != nullptr && !(redated.problem = index_entries(*table, index)).empty()) return redated;
  // One mark per entry of the table, and none for the other two ways, which keeps the last loop
  // from reaching for a table that is not there.
  std::vector<char> matched(table != nullptr ? table->entries.size() : 0, 0);
  for (const Series& s : series) {
    const auto n = static_cast<int32_t>(s.values.size());
    const int32_t present_last = wrap_sub(wrap_add(s.first_year, n), 1);
    const int32_t new_last = std::visit(NewLastYear{index, s.id, present_last, matched}, new_years);
    // With 100 values from 1900 the present last year is 1999; a new last year of 2010 puts the
    // first at 1911, and the count stays 100.
    const int32_t new_first = wrap_add(wrap_sub(new_last, n), 1);
    if (const auto year = unwritable_year(new_first, n)) {
      // One year that cannot be written refuses the whole re-dating: the series and changes
      // gathered so far are dropped, so a caller never gets a part of them.
      return Redated{{}, {}, {}, unwritable_text(s.id, *year)};
    }
    log_move(s, new_first, new_years, index, redated.changes);
    // The series is copied whole and just its first year is set anew; the series given are not
    // changed.
    redated.series.push_back(s);
    redated.series.back().first_year = new_first;
  }
  for (size_t k = 0; k < matched.size(); ++k) {
    if (matched[k] == 0) redated.unmatched.push_back(table->entries[k]);
  }
  return redated;
}

}  // namespace ringmend

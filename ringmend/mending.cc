// A table of mends applied to series held in memory, by the rules of the
// program's --mend.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "recordio/trim.h"
#include "ringmend/ringmend.h"
#include "ringmend/series_mend.h"
#include "ringmend/table_identifier.h"

namespace ringmend {

namespace {

// The mends of each identifier, in the order of their lines, and whether a
// series took them.
struct NamedMends {
  std::vector<const MendEntry*> entries;
  bool matched = false;
};
using MendsById = std::map<std::string_view, NamedMends, std::less<>>;

MendsById by_id(const MendsTable& table) {
  MendsById named;
  for (const MendEntry& e : table.entries) named[table_identifier(e.id)].entries.push_back(&e);
  return named;
}

// The first entry of each identifier that no series took, in the order of the lines.
std::vector<MendEntry> unmatched(const MendsById& named) {
  std::vector<MendEntry> left;
  for (const auto& [id, mends] : named) {
    if (!mends.matched) left.push_back(*mends.entries.front());
  }
  std::sort(left.begin(), left.end(), [](const MendEntry& a, const MendEntry& b) { return a.line < b.line; });
  return left;
}

void log_mends(const Series& s, const ValuesMend& mended, std::span<const MendEntry* const> mends,
               std::string_view table, std::vector<Change>& changes) {
  const std::string id(recordio::trim_blanks(s.id));
  for (const MendedStep& step : mended.steps) {
    const MendEntry& e = *mends[step.mend];
    changes.push_back({id, std::string(dating::mend_word(e.mend.kind)), e.mend.year, step.old_first, step.old_last,
                       step.new_first, step.new_last, std::string(table), e.line});
  }
}

}  // namespace

Mended apply_mends(std::span<const Series> series, Kind kind, const MendsTable& table) {
  if (!takes_mends(kind)) return {{}, {}, {}, "a chronology's index cannot be mended"};
  Mended mended;
  MendsById named = by_id(table);
  std::set<std::string_view> mended_ids;
  for (const Series& s : series) {
    mended.series.push_back(s);
    const auto found = named.find(table_identifier(s.id));
    if (found == named.end()) continue;
    found->second.matched = true;
    const std::vector<const MendEntry*>& mends = found->second.entries;
    if (!mended_ids.insert(found->first).second) {
      return {{}, {}, {}, names_two_series(table.name, *mends.front(), recordio::trim_blanks(s.id))};
    }
    ValuesMend one = mend_values(s.first_year, s.values, mends, s.end_marker, table.name);
    if (!one.refused.empty()) return {{}, {}, {}, std::move(one.refused)};
    log_mends(s, one, mends, table.name, mended.changes);
    mended.series.back().first_year = one.first_year;
    mended.series.back().values = std::move(one.values);
  }
  mended.unmatched = unmatched(named);
  return mended;
}

}  // namespace ringmend

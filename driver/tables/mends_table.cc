/*
 * Gathers mends line by line and hands them out by series, marking each identifier that was asked
 * for. The map keeps positions in entries_, not pointers, so it stays right while the vector
 * grows; pointers given out do not outlast a later add_line.
 */
#include "driver/tables/mends_table.h"

#include <algorithm>

#include "driver/tables/table_lines.h"
#include "recordio/trim.h"
#include "ringmend/series_mend.h"

namespace driver {

using recordio::trim_space;

std::optional<std::string> MendsTable::add_line(int32_t line, std::string_view text) {
  std::optional<Entry> entry;
  if (auto wrong = ringmend::read_mend_line(line, text, entry)) return wrong;
  if (!entry) return std::nullopt;
  // The size before the push is the new entry's position, and its id is read before the move.
  by_id_[entry->id].entries.push_back(entries_.size());
  entries_.push_back(std::move(*entry));
  return std::nullopt;
}

std::vector<const MendsTable::Entry*> MendsTable::mends_for(std::string_view id) {
  std::vector<const Entry*> mends;
  const auto found = by_id_.find(trim_space(id));
  if (found == by_id_.end()) return mends;
  found->second.matched.store(true, std::memory_order_relaxed);
  for (size_t k : found->second.entries) mends.push_back(&entries_[k]);
  return mends;
}

std::vector<const MendsTable::Entry*> MendsTable::unmatched() const {
  std::vector<const Entry*> left;
  for (const auto& [id, named] : by_id_) {
    if (!named.matched.load(std::memory_order_relaxed)) left.push_back(&entries_[named.entries.front()]);
  }
  // The map runs in order of identifiers, so line order has to be restored here.
  std::sort(left.begin(), left.end(), [](const Entry* a, const Entry* b) { return a->line < b->line; });
  return left;
}

std::optional<MendsTable> load_mends_table(const std::string& name, recordio::FileSystem& files, Messages& messages) {
  return load_table<MendsTable>(name, files, messages);
}

}  // namespace driver

#include "driver/tables/mends_table.h"

#include <algorithm>

#include "driver/base/year_text.h"
#include "driver/tables/table_lines.h"
#include "recordio/trim.h"

namespace driver {

namespace {

using recordio::trim_space;

constexpr std::string_view kBlanks = " \t";

// The last word of `text` (trimmed), and what stands before it.
std::string_view split_last_word(std::string_view& text) {
  const size_t split = text.find_last_of(kBlanks);
  if (split == std::string_view::npos) {
    const std::string_view word = text;
    text = {};
    return word;
  }
  const std::string_view word = text.substr(split + 1);
  text = trim_space(text.substr(0, split));
  return word;
}

}  // namespace

std::optional<std::string> MendsTable::add_line(int32_t line, std::string_view text) {
  text = trim_space(text);
  if (text.empty() || text.front() == '#') return std::nullopt;
  const std::string_view year_text = split_last_word(text);
  const std::string_view kind = split_last_word(text);
  const std::string_view id = text;
  if (id.empty()) return numbered(line, "expected an identifier, insert or merge, and a year");
  const std::optional<dating::MendKind> mend_kind = dating::parse_mend_word(kind);
  if (!mend_kind) return numbered(line, "expected insert or merge, not '" + std::string(kind) + "'");
  Entry entry{std::string(id), {*mend_kind, 0}, line};
  if (!parse_year(year_text, entry.mend.year)) return numbered(line, "not a year: " + std::string(year_text));
  by_id_[entry.id].entries.push_back(entries_.size());
  entries_.push_back(std::move(entry));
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
  std::sort(left.begin(), left.end(), [](const Entry* a, const Entry* b) { return a->line < b->line; });
  return left;
}

std::optional<MendsTable> load_mends_table(const std::string& name, recordio::FileSystem& files,
                                           Messages& messages) {
  return load_table<MendsTable>(name, files, messages);
}

}  // namespace driver

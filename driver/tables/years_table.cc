/*
 * Builds the table of years one line at a time and answers lookups by identifier. An entry, its
 * matched flag and the number kept in by_id_ share one position, so the three containers must grow
 * together. Lookups change nothing but the flags, from which unmatched() finds the entries left
 * over.
 */
#include "driver/tables/years_table.h"

#include "driver/tables/table_lines.h"
#include "recordio/trim.h"
#include "ringmend/year_text.h"

namespace driver {

using recordio::trim_space;
using ringmend::is_table_note;
using ringmend::without_separator;

std::optional<std::string> YearsTable::add_line(int32_t line, std::string_view text) {
  text = trim_space(text);
  if (is_table_note(text)) return std::nullopt;

  // The last separator decides: "AB 12 1950" gives "AB 12" and "1950", while "AB, 1950" splits at
  // the blank and leaves "AB," for without_separator.
  const size_t split = text.find_last_of(" \t,");
  if (split == std::string_view::npos) return numbered(line, "expected an identifier and a year");
  const std::string_view year_text = text.substr(split + 1);
  std::string_view id = trim_space(text.substr(0, split));
  if (text[split] != ',') id = without_separator(id);
  int32_t year = 0;
  if (id.empty()) return numbered(line, "expected an identifier before the year");
  if (year_text.empty()) return numbered(line, "expected a year after the identifier");
  if (!ringmend::parse_year(year_text, year)) {
    std::string what = "not a year: ";
    return numbered(line, what.append(year_text));
  }
  // A second line for the same identifier is refused, even with an equal year, and the message
  // names the earlier line.
  if (const auto known = by_id_.find(id); known != by_id_.end()) {
    return numbered(line,
                    std::string(id) + " is given already on line " + std::to_string(entries_[known->second].line));
  }
  // The size before the push is the position the new entry takes.
  by_id_.emplace(std::string(id), entries_.size());
  entries_.push_back({std::string(id), year, line});
  matched_.emplace_back(false);
  return std::nullopt;
}

std::optional<int32_t> YearsTable::year_for(std::string_view id) {
  const auto found = by_id_.find(table_identifier(id));
  if (found == by_id_.end()) return std::nullopt;
  // Relaxed order is enough, since the flag publishes no other data.
  matched_[found->second].store(true, std::memory_order_relaxed);
  return entries_[found->second].year;
}

std::optional<int32_t> YearsTable::line_for(std::string_view id) const {
  const auto found = by_id_.find(table_identifier(id));
  if (found == by_id_.end()) return std::nullopt;
  return entries_[found->second].line;
}

std::vector<const YearsTable::Entry*> YearsTable::unmatched() const {
  std::vector<const Entry*> left;
  for (size_t k = 0; k < entries_.size(); ++k)
    if (!matched_[k].load(std::memory_order_relaxed)) left.push_back(&entries_[k]);
  return left;
}

std::optional<YearsTable> load_years_table(const std::string& name, recordio::FileSystem& files, Messages& messages) {
  return load_table<YearsTable>(name, files, messages);
}

}  // namespace driver

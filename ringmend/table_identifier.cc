/*
 * Trims identifiers, tells notes from entries, and combines the two to judge whether an identifier
 * can stand in a table's line.
 */
#include "ringmend/table_identifier.h"

#include "recordio/trim.h"

namespace ringmend {

std::string_view table_identifier(std::string_view id) { return recordio::trim_space(id); }

// Takes a line already trimmed: one of blanks alone is not empty here.
bool is_table_note(std::string_view line) { return line.empty() || line.front() == '#'; }

std::string_view without_separator(std::string_view id) {
  return !id.empty() && id.back() == ',' ? recordio::trim_space(id.substr(0, id.size() - 1)) : id;
}

// "AB12," fails, as without_separator makes it "AB12".
bool table_can_name(std::string_view id) {
  const std::string_view named = table_identifier(id);
  return !is_table_note(named) && without_separator(named) == named;
}

std::string numbered(int32_t line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

}  // namespace ringmend

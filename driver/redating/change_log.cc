#include "driver/redating/change_log.h"

#include <algorithm>

namespace driver {

namespace {

// A cell holds no tab or line end, which would break its row.
std::string cell(std::string_view text) {
  std::string plain(text);
  std::replace_if(plain.begin(), plain.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return plain;
}

}  // namespace

ChangeSource years_source(const NewYears& new_years, std::string_view table, std::string_view id) {
  const auto* from_table = std::get_if<FromTable>(&new_years);
  if (from_table == nullptr || from_table->table == nullptr) return {};
  return {table, from_table->table->line_for(id)};
}

ChangeLog::ChangeLog()
    : text_("identifier\tchange\tyear\told_first\told_last\tnew_first\tnew_last\ttable\tline\n") {}

void ChangeLog::mended(std::string_view id, const dating::Mend& mend, const YearsChange& years,
                       const ChangeSource& source) {
  row(id, dating::mend_word(mend.kind), std::to_string(mend.year), years, source);
}

void ChangeLog::moved(std::string_view id, const YearsChange& years, const ChangeSource& source) {
  if (years.old_first == years.new_first && years.old_last == years.new_last) return;
  row(id, "moved", "", years, source);
}

void ChangeLog::row(std::string_view id, std::string_view change, const std::string& year, const YearsChange& y,
                    const ChangeSource& source) {
  const std::string line = source.line ? std::to_string(*source.line) : "";
  for (const std::string& c : {cell(id), std::string(change), year, std::to_string(y.old_first),
                               std::to_string(y.old_last), std::to_string(y.new_first), std::to_string(y.new_last),
                               cell(source.table)}) {
    text_ += c + "\t";
  }
  text_ += line + "\n";
}

}  // namespace driver

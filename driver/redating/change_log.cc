/*
 * Gathers the record of changes as one tab-separated text in memory: the header goes in at
 * construction, and mended and moved each add a row through row. The caller takes the finished
 * text and writes it out.
 */
#include "driver/redating/change_log.h"

#include "driver/outputs/tab_separated.h"

namespace driver {

ChangeSource years_source(const NewYears& new_years, std::string_view table, std::string_view id) {
  const auto* from_table = std::get_if<FromTable>(&new_years);
  // Years that come from no table give an empty source, which leaves the last two cells of the row
  // empty.
  if (from_table == nullptr || from_table->table == nullptr) return {};
  return {table, from_table->table->line_for(id)};
}

ChangeLog::ChangeLog() : text_("identifier\tchange\tyear\told_first\told_last\tnew_first\tnew_last\ttable\tline\n") {}

void ChangeLog::mended(std::string_view id, const dating::Mend& mend, const YearsChange& years,
                       const ChangeSource& source) {
  row(id, dating::mend_word(mend.kind), std::to_string(mend.year), years, source);
}

void ChangeLog::moved(std::string_view id, const YearsChange& years, const ChangeSource& source) {
  if (years.old_first == years.new_first && years.old_last == years.new_last) return;
  row(id, "moved", "", years, source);
}

// The cells must keep the order of the header. The line number is added apart from the loop
// because it ends the row and takes no tab after it.
void ChangeLog::row(std::string_view id, std::string_view change, const std::string& year, const YearsChange& y,
                    const ChangeSource& source) {
  const std::string line = source.line ? std::to_string(*source.line) : "";
  for (const std::string& c :
       {tab_cell(id), std::string(change), year, std::to_string(y.old_first), std::to_string(y.old_last),
        std::to_string(y.new_first), std::to_string(y.new_last), tab_cell(source.table)}) {
    text_ += c + "\t";
  }
  text_ += line + "\n";
}

}  // namespace driver

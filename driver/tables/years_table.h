#pragma once
// The table of new last years for batch use: lines "identifier year", with
// blanks or a comma between them. Blank lines and lines beginning with "#"
// are skipped. The year is the line's last word, so an identifier may hold
// blanks, as the 8 columns of a series identifier may.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/base/batch_messages.h"
#include "recordio/file_system.h"
#include "ringmend/table_identifier.h"

namespace driver {

class YearsTable {
 public:
  struct Entry {
    std::string id;
    int32_t year = 0;
    int32_t line = 0;  // numbered from 1
  };

  // Adds line number `line`; gives what is wrong with it, or nothing.
  std::optional<std::string> add_line(int32_t line, std::string_view text);

  // The new last year of the series shown as `id`, compared without its
  // blanks on either side; the entry counts as matched. Files run on
  // several threads look up one table at once.
  std::optional<int32_t> year_for(std::string_view id);

  // The line that gives the series shown as `id` its year, if one does.
  std::optional<int32_t> line_for(std::string_view id) const;

  // Entries that no series matched, in the order of their lines.
  std::vector<const Entry*> unmatched() const;

 private:
  std::vector<Entry> entries_;
  std::deque<std::atomic<bool>> matched_;  // one an entry; a deque, since atomics do not move
  std::map<std::string, size_t, std::less<>> by_id_;
};

// A series' identifier as the table compares it, and whether a line of the
// table can name it (see ringmend/table_identifier.h).
using ringmend::table_can_name;
using ringmend::table_identifier;

// Reads the table from the file `name`. Gives nothing when the file is
// missing or a line of it is wrong; every problem is said under its name.
std::optional<YearsTable> load_years_table(const std::string& name, recordio::FileSystem& files, Messages& messages);

}  // namespace driver

#pragma once
// The table of mends for batch use: lines "identifier insert YEAR" or
// "identifier merge YEAR", as dating writes them, every YEAR a year of the
// series as it stands in the file before any mend. Blank lines and lines
// beginning with "#" are skipped. The kind and the year are the line's last
// two words, so an identifier may hold blanks.

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dating/mend.h"
#include "driver/base/batch_messages.h"
#include "recordio/file_system.h"
#include "ringmend/ringmend.h"

namespace driver {

class MendsTable {
 public:
  using Entry = ringmend::MendEntry;

  // Adds line number `line`; gives what is wrong with it, or nothing.
  std::optional<std::string> add_line(int32_t line, std::string_view text);

  // The mends of the series shown as `id` (compared without blanks on either
  // side), in the order of their lines; they count as matched.
  std::vector<const Entry*> mends_for(std::string_view id);

  // Identifiers that no series matched, each with its first line, in the order of the lines.
  std::vector<const Entry*> unmatched() const;

  bool empty() const { return entries_.empty(); }

 private:
  struct Named {
    std::vector<size_t> entries;  // in the order of their lines
    // Files run on several threads may match one identifier at once.
    std::atomic<bool> matched{false};
  };
  std::vector<Entry> entries_;
  std::map<std::string, Named, std::less<>> by_id_;
};

// Reads the table from the file `name`. Gives nothing when the file is
// missing or a line of it is wrong; every problem is said under its name.
std::optional<MendsTable> load_mends_table(const std::string& name, recordio::FileSystem& files, Messages& messages);

}  // namespace driver

// The lines of a table of mends, as dating writes them and --mend reads them.
#include <memory>

#include "recordio/trim.h"
#include "ringmend/memory_files.h"
#include "ringmend/series_mend.h"
#include "ringmend/table_identifier.h"
#include "ringmend/table_lines.h"
#include "ringmend/year_text.h"

namespace ringmend {

namespace {

using recordio::trim_space;

constexpr std::string_view kBlanks = " \t";

// The last word of `text` (trimmed), and what stands before it.
std::string_view split_last_word(std::string_view& text) {
  // The text must come in trimmed: a blank at its end would give an empty last word. What is left
  // is trimmed again, so the next call can rely on it.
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

// Takes the line apart from its end, since an identifier may hold blanks itself: "AB 12 insert
// 1850" gives 1850, then insert, and leaves "AB 12". A note returns no problem and no entry, so
// the caller has to look at both.
std::optional<std::string> read_mend_line(int32_t line, std::string_view text, std::optional<MendEntry>& entry) {
  entry.reset();
  text = trim_space(text);
  if (is_table_note(text)) return std::nullopt;
  const std::string_view year_text = split_last_word(text);
  const std::string_view kind = split_last_word(text);
  const std::string_view id = text;
  if (id.empty()) return numbered(line, "expected an identifier, insert or merge, and a year");
  const std::optional<dating::MendKind> mend_kind = dating::parse_mend_word(kind);
  if (!mend_kind) return numbered(line, "expected insert or merge, not '" + std::string(kind) + "'");
  // The year 0 just holds the place until parse_year fills it; the entry is handed over after that
  // has succeeded.
  MendEntry read{std::string(id), {*mend_kind, 0}, line};
  if (!parse_year(year_text, read.mend.year)) return numbered(line, "not a year: " + std::string(year_text));
  entry = std::move(read);
  return std::nullopt;
}

MendsTableText read_mends_table(const std::string& path) {
  const std::unique_ptr<recordio::FileSystem> files = recordio::make_system_file_system();
  MendsTableText read{{path, {}}, {}};
  const auto add = [&](int32_t line, std::string_view text) {
    std::optional<MendEntry> entry;
    std::optional<std::string> wrong = read_mend_line(line, text, entry);
    // Entries taken before a wrong line may stay in the table, so the problem must be looked at
    // before the table is used.
    if (entry) read.table.entries.push_back(std::move(*entry));
    return wrong;
  };
  const TableReading reading = read_table_lines(*files, path, add);
  for (const std::string& said : reading.said) read.problem.append(read.problem.empty() ? "" : "; ").append(said);
  // Makes sure that a table not loaded has a problem to show, even when the reading said nothing.
  if (!reading.loaded && read.problem.empty()) read.problem = "not read";
  return read;
}

}  // namespace ringmend

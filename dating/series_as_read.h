#pragma once
// A series as its file was read, in the plain values dating takes: its
// identifier, the year of its first value, its widths as read, how its file
// holds them and whether they may be misread. Dating knows no file format;
// the reader of the file fills these in.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "dating/apply_mends.h"

namespace dating {

// Why the values of a series, as read, may not be those the file meant, so
// that it is neither dated nor taken into a master: tabs between its values
// moved them across the fixed fields, or a line year did not follow the one
// before (read by count, its later rings may stand at wrong years).
enum class Misreading : uint8_t { none, tabs, out_of_sequence };

struct SeriesAsRead {
  std::string_view id;
  int32_t first_year = 0;
  // widths[i] belongs to first_year + i; a negative value is an archive's
  // mark of an absent ring (see read_values).
  std::span<const double> widths;
  Misreading misreading = Misreading::none;
  // The whole numbers of the widths in their file, with its limits: when
  // given, a mend is proposed only if the file can hold what it makes.
  std::optional<FileFields> file = std::nullopt;
};

}  // namespace dating

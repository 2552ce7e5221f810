#pragma once
// The mends of a table applied to the values of one series: a ring of width
// 0 put in, or two rings made one by adding their widths in the series' own
// unit, exactly as the file would hold the sum. For the program's --mend
// and the library's apply_mends alike.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ringmend/ringmend.h"

namespace ringmend {

// One mend applied, with the series' years before and after it.
struct MendedStep {
  size_t mend = 0;  // its index in the mends given
  int64_t old_first = 0, old_last = 0;
  int64_t new_first = 0, new_last = 0;
};

struct ValuesMend {
  std::string refused;  // what is wrong, naming the line of the table; empty when applied
  int32_t first_year = 0;
  std::vector<float> values;
  std::vector<MendedStep> steps;  // in the order applied
};

// Applies `mends` (all of one series, in the order of their lines) to the
// series of `values` from `first_year`, in the unit of `end_marker`, from
// the earliest year to the latest. `table` names the table in a refusal.
ValuesMend mend_values(int32_t first_year, std::span<const float> values, std::span<const MendEntry* const> mends,
                       int32_t end_marker, std::string_view table);

// That the table's line of `first`, naming `id`, names two series of a file.
std::string names_two_series(std::string_view table, const MendEntry& first, std::string_view id);

// Reads one line of a table of mends: "identifier insert YEAR" or
// "identifier merge YEAR"; blank lines and lines beginning with "#" give no
// entry. Gives what is wrong with it, or nothing.
std::optional<std::string> read_mend_line(int32_t line, std::string_view text, std::optional<MendEntry>& entry);

}  // namespace ringmend

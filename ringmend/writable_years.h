#pragma once
// Which years of a series a decadal file can hold, and what is said of one
// it cannot.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ringmend {

// The first line year that the year columns cannot hold of a series of
// `count` values from `first_year`; nothing when every one fits, or when the
// series has no values, which write no line.
std::optional<int64_t> unwritable_year(int32_t first_year, int32_t count);

// "series ID would be written with the year YEAR, which no decadal file can hold".
std::string unwritable_text(std::string_view id, int64_t year);

}  // namespace ringmend

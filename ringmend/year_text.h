#pragma once
// A year or a number of years as text: a whole number, with an optional
// sign, in 32 bits and nothing around it.

#include <cstdint>
#include <string_view>

namespace ringmend {

bool parse_year(std::string_view text, int32_t& year);

}  // namespace ringmend

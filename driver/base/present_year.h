#pragma once
// The present year, beyond which dating tries no position: from
// SOURCE_DATE_EPOCH when it is set to whole seconds since 1970 (so that tests
// and reproducible runs do not depend on the day), else from the clock, in UTC.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace driver {

// The UTC year of `seconds` since 1970-01-01 as SOURCE_DATE_EPOCH gives them
// (decimal digits only); nothing for any other text or a year out of range.
std::optional<int32_t> year_of_epoch(std::string_view seconds);

int32_t present_year();

// The present day in UTC as YYYY-MM-DD, from the same source.
std::string present_date();

}  // namespace driver

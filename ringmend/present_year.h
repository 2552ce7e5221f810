#pragma once
// The present moment of a run, beyond which dating tries no position, and
// the day its report is dated: from SOURCE_DATE_EPOCH when it is set to whole
// seconds since 1970 (so that tests and reproducible runs do not depend on
// the day), else from the clock, in UTC. present_year() is in ringmend.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ringmend/ringmend.h"

namespace ringmend {

// The UTC year of `seconds` since 1970-01-01 as SOURCE_DATE_EPOCH gives them
// (decimal digits only); nothing for any other text or a year out of range.
std::optional<int32_t> year_of_epoch(std::string_view seconds);

// The present day in UTC as YYYY-MM-DD, from the same source.
std::string present_date();

}  // namespace ringmend

#pragma once
// The present year and day of a run are the library's (see ringmend/present_year.h).

#include "ringmend/present_year.h"

namespace driver {
using ringmend::present_date;
using ringmend::present_year;
using ringmend::year_of_epoch;
}  // namespace driver

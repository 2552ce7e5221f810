#pragma once
// A year as text is read by the library's rule (see ringmend/year_text.h).

#include "ringmend/year_text.h"

namespace driver {
using ringmend::parse_year;
}  // namespace driver

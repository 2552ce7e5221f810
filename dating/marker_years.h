#pragma once
// The narrow years of a chronology, the marker years a dendrochronologist
// looks for on the wood: the years whose index is in the lowest tenth of the
// chronology's years with a value, that is, fewer than a tenth of those
// years have a lower index (equal indices stand or fall together).

#include <cstdint>
#include <vector>

#include "dating/master_statistics.h"

namespace dating {

// In rising order.
std::vector<int32_t> marker_years(const IndexChronology& chronology);

}  // namespace dating

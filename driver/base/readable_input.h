#pragma once
// Whether a name given on the command line is a file that can be read is the
// library's rule (see ringmend/readable_input.h).

#include "ringmend/readable_input.h"

namespace driver {
using ringmend::why_unreadable;
}  // namespace driver

#pragma once
// The guard of every run is the channel layer's (see recordio/run_guard.h).

#include "recordio/run_guard.h"

namespace driver {
using recordio::run_guarded;
}  // namespace driver

#pragma once
// The one guard of every run: the work on a channel table ends when it
// returns, or when a stop or the failure report ends the run (they throw
// RunEnd); running out of memory ends it with the failure report.

#include <functional>
#include <optional>

#include "recordio/channels.h"

namespace recordio {

// Nothing when `work` returned; otherwise the status of the stop (0) or of
// the failure report that ended it.
std::optional<int> run_guarded(Channels& channels, const std::function<void()>& work);

}  // namespace recordio

#include "recordio/run_guard.h"

#include <new>

namespace recordio {

std::optional<int> run_guarded(Channels& channels, const std::function<void()>& work) {
  try {
    try {
      work();
      return std::nullopt;
    } catch (const std::bad_alloc&) {
      channels.fail(Result::failure("Not enough memory", FailureKind::system), "ALLOCATE", kConsole);
    }
  } catch (const RunEnd& end) {
    return end.status;
  }
  return kFailureStatus;  // not reached: the failure report ends the run
}

}  // namespace recordio

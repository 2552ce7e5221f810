/*
 * Maps how a file's run ended to one of four ends, and each of those to its word. Success is
 * tested first, so the way a run ended counts only without it.
 */
#include "driver/batch/file_outcome.h"

#include "driver/run/batch_file.h"

namespace driver {

std::string_view file_end_words(FileEnd end) {
  switch (end) {
    case FileEnd::written:
      return "written";
    case FileEnd::refused:
      return "refused";
    case FileEnd::stopped:
      return "stopped";
    case FileEnd::failed:
      return "failed";
  }
  return {};  // not reached: the compiler names any end left out above
}

FileEnd file_end(const BatchFileEnd& end) {
  // A run can have completed and still not succeeded: it counts as failed.
  if (end.succeeded) return FileEnd::written;
  switch (end.ending.how) {
    case RunEnding::refused:
      return FileEnd::refused;
    case RunEnding::stopped:
      return FileEnd::stopped;
    case RunEnding::completed:
    case RunEnding::failed:
      break;
  }
  return FileEnd::failed;
}

}  // namespace driver

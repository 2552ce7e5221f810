#include "driver/batch/file_outcome.h"

#include "driver/run/batch_file.h"

namespace driver {

std::string_view file_end_words(FileEnd end) {
  // In the order of FileEnd.
  constexpr std::string_view kWords[] = {"written", "refused", "stopped", "failed"};
  return kWords[static_cast<size_t>(end)];
}

FileEnd file_end(const BatchFileEnd& end) {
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

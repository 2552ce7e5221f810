/*
 * Writes through C stdio and keeps the text of a failure, while later writes are still tried.
 */
#include "driver/base/standard_streams.h"

#include "recordio/system_message.h"

namespace driver {

void FileStream::write(std::string_view text) {
  // Cleared first, so that an older error is not reported for this call.
  recordio::clear_system_error();
  check(std::fwrite(text.data(), 1, text.size(), file_) == text.size());
}

void FileStream::flush() {
  recordio::clear_system_error();
  check(std::fflush(file_) == 0);
}

// The first failure is the one told.
void FileStream::check(bool ok) {
  if (!ok && !failure_) failure_ = recordio::system_error_message();
}

}  // namespace driver

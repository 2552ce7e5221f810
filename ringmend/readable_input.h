#pragma once
// Whether a name given to be read is a file that can be read, and
// if not, why, in the system's words.

#include <optional>
#include <string>

#include "recordio/file_system.h"

namespace ringmend {

// Nothing when `name` is a regular file that opens for reading; otherwise
// the reason: "no such file", "Is a directory", "not a regular file" (a
// device, a pipe, a socket), or the system's text for a refused open.
std::optional<std::string> why_unreadable(recordio::FileSystem& files, const std::string& name);

}  // namespace ringmend

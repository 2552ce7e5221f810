/*
 * Sorts out names and kinds that cannot be read before it tries to open the file, as a regular
 * file may still be refused.
 */
#include "ringmend/readable_input.h"

namespace ringmend {

std::optional<std::string> why_unreadable(recordio::FileSystem& files, const std::string& name) {
  // A name the system cannot take names no file.
  if (name.empty() || name.find('\0') != std::string::npos) return "no such file";
  switch (files.kind(name)) {
    case recordio::FileKind::missing:
      return "no such file";
    case recordio::FileKind::directory:
      return "Is a directory";
    case recordio::FileKind::other:
      return "not a regular file";
    case recordio::FileKind::regular:
      break;
  }
  std::string error;
  // The file opened for the trial is closed again at once.
  if (files.open_for_reading(name, error) == nullptr) return error;
  return std::nullopt;
}

}  // namespace ringmend

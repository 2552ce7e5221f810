/*
 * Turns names held as bytes into paths the system can open, and cuts the folder from a name.
 * Outside Windows the bytes are taken as they are. On Windows they are read as UTF-8, or in the
 * ANSI code page when that conversion gives nothing.
 */
#include "recordio/system_path.h"

#include "recordio/utf16_text.h"
#include "recordio/windows_api.h"

#ifdef _WIN32
#include <algorithm>
#endif

namespace recordio {

#ifndef _WIN32

std::optional<std::filesystem::path> system_path(const std::string& name) {
  // C calls end a name at its first zero byte, so such a name would reach a different file.
  if (name.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(name);
}

// Keeps the slash: "a/b" gives "a/". Without one, npos + 1 wraps to 0 and the result is empty.
std::string folder_part(const std::string& name) { return name.substr(0, name.find_last_of('/') + 1); }

#else

namespace {

std::wstring wide_name(const std::string& name) {
  if (const std::optional<std::u16string> units = utf16_from_utf8(name))
    return std::wstring(units->begin(), units->end());
  const int size = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(std::max(size, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), size);
  return wide;
}

}  // namespace

std::optional<std::filesystem::path> system_path(const std::string& name) {
  if (name.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(wide_name(name));
}

std::string folder_part(const std::string& name) {
  size_t end = name.find_last_of("/\\") + 1;
  // A drive without a separator still counts as the folder: "C:a" gives "C:".
  if (end == 0 && name.size() >= 2 && name[1] == ':') end = 2;
  return name.substr(0, end);
}

#endif

}  // namespace recordio

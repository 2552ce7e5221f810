#include "recordio/system_path.h"

#include "recordio/utf16_text.h"
#include "recordio/windows_api.h"

#ifdef _WIN32
#include <algorithm>
#include <vector>
#endif

namespace recordio {

#ifndef _WIN32

std::optional<std::filesystem::path> system_path(const std::string& name) {
  if (name.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(name);
}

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

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

// True when a part of the name other than "." and ".." ends in a blank or a
// point, which the usual form of a name drops.
bool has_part_the_system_would_cut(const std::wstring& name) {
  size_t start = 0;
  for (size_t end = 0; end <= name.size(); ++end) {
    if (end < name.size() && !is_separator(name[end])) continue;
    const std::wstring_view part = std::wstring_view(name).substr(start, end - start);
    if (part != L"." && part != L".." && !part.empty() && (part.back() == L' ' || part.back() == L'.')) return true;
    start = end + 1;
  }
  return false;
}

std::wstring full_name_of(const wchar_t* name) {
  std::wstring full(MAX_PATH, L'\0');
  DWORD size = GetFullPathNameW(name, static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (size > full.size()) {
    full.resize(size);
    size = GetFullPathNameW(name, size, full.data(), nullptr);
  }
  full.resize(size < full.size() ? size : 0);
  return full;
}

// `name` with the folder it is relative to in front, in neither case changed.
std::wstring absolute_name(const std::wstring& name) {
  const bool has_drive = name.size() >= 2 && name[1] == L':';
  if (has_drive && name.size() >= 3 && is_separator(name[2])) return name;
  if (name.size() >= 2 && is_separator(name[0]) && is_separator(name[1])) return name;
  const std::wstring current = full_name_of(L".");
  if (!name.empty() && is_separator(name[0])) return current.substr(0, 2) + name;
  if (has_drive) return full_name_of(name.substr(0, 2).c_str()) + L"\\" + name.substr(2);
  return current + L"\\" + name;
}

// The literal form of a full name: "." and ".." taken out here, since the
// system leaves such a name as it is.
std::wstring literal_name(const std::wstring& full) {
  const bool shared = is_separator(full[0]);  // \\server\share\...
  std::wstring literal = shared ? L"\\\\?\\UNC" : L"\\\\?\\" + full.substr(0, 2);
  std::vector<std::wstring> parts;
  const size_t kept = shared ? 2 : 0;  // the server and share stay as they are
  size_t start = shared ? 2 : 3;
  for (size_t end = start; end <= full.size(); ++end) {
    if (end < full.size() && !is_separator(full[end])) continue;
    std::wstring part = full.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == L".") continue;
    if (part != L"..")
      parts.push_back(std::move(part));
    else if (parts.size() > kept)
      parts.pop_back();
  }
  for (const std::wstring& part : parts) literal += L"\\" + part;
  return literal;
}

}  // namespace

std::optional<std::filesystem::path> system_path(const std::string& name) {
  if (name.find('\0') != std::string::npos) return std::nullopt;
  const std::wstring wide = wide_name(name);
  if (wide.rfind(L"\\\\?\\", 0) == 0 || !has_part_the_system_would_cut(wide)) return std::filesystem::path(wide);
  return std::filesystem::path(literal_name(absolute_name(wide)));
}

std::string folder_part(const std::string& name) {
  size_t end = name.find_last_of("/\\") + 1;
  if (end == 0 && name.size() >= 2 && name[1] == ':') end = 2;
  return name.substr(0, end);
}

#endif

}  // namespace recordio

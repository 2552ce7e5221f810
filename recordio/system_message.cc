#include "recordio/system_message.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "recordio/trim.h"
#include "recordio/windows_api.h"

namespace recordio {

namespace {

// strerror may share one buffer among threads; the reentrant forms fill the
// caller's. POSIX's strerror_r gives a status, the GNU C library's gives the
// text, which may lie elsewhere than the buffer.
[[maybe_unused]] const char* text_of(int status, const char* buffer) { return status == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* text_of(const char* text, const char*) { return text; }

}  // namespace

std::string error_number_text(int code) {
  if (code == 0) return "Input/output error";
  char buffer[256] = {};
#ifdef _WIN32
  const char* text = strerror_s(buffer, sizeof buffer, code) == 0 ? buffer : nullptr;
#else
  const char* text = text_of(strerror_r(code, buffer, sizeof buffer), buffer);
#endif
  return text != nullptr ? text : "Unknown error " + std::to_string(code);
}

#ifdef _WIN32

std::string windows_error_message(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return {};
  // The message is shown on the console, so it takes the console's code page.
  UINT page = GetConsoleOutputCP();
  if (page == 0) page = CP_ACP;
  const int size = WideCharToMultiByte(page, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string message(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) WideCharToMultiByte(page, 0, text, static_cast<int>(length), message.data(), size, nullptr, nullptr);
  LocalFree(text);
  // The system ends its messages with a line end.
  return std::string(trim_space(message));
}

std::string system_error_message() {
  const int code = errno;
  // The C library keeps the system's own code of a failing call beside errno;
  // it is 0 when the library failed the call itself (a full disk, say).
  const unsigned long system_code = _doserrno;
  if (system_code != 0) {
    std::string message = windows_error_message(system_code);
    if (!message.empty()) return message;
  }
  return error_number_text(code);
}

void clear_system_error() {
  errno = 0;
  _doserrno = 0;
}

#else

std::string system_error_message() { return error_number_text(errno); }

void clear_system_error() { errno = 0; }

#endif

}  // namespace recordio

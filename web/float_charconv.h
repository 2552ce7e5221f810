#pragma once
// The floating-point conversions of <charconv> that older C++ libraries lack
// (Emscripten 3.1 ships libc++ 13), made from the C library's, which are
// exact. The browser build includes this header before every source file.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
  const int needed = std::snprintf(nullptr, 0, pattern, precision, value);
  if (needed < 0 || needed > last - first) return {last, errc::value_too_large};
  std::string text(static_cast<size_t>(needed) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, precision, value);
  std::memcpy(first, text.data(), static_cast<size_t>(needed));
  return {first + needed, errc()};
}

}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {

// Reads the whole of [first, last) as strtof does; a result that overflows
// or that rounds to zero from digits that are not all zero is out of range.
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const float read = std::strtof(text.c_str(), &end);
  const size_t used = static_cast<size_t>(end - text.c_str());
  if (used == 0) return {first, errc::invalid_argument};
  const bool zero_digits = text.find_first_of("123456789") > text.find_first_of("eE");
  if (std::isinf(read) || (read == 0.0f && !zero_digits && errno == ERANGE)) {
    return {first + used, errc::result_out_of_range};
  }
  value = read;
  return {first + used, errc()};
}

}  // namespace std
#endif

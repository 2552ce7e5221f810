#pragma once
// Texts without the blanks or white space around them.

#include <string_view>

namespace recordio {

// Without its trailing blanks: a fixed-length text as it was given.
inline std::string_view trim_trailing(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Without the blanks at either end: a typed name.
inline std::string_view trim_blanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Without the white space at either end (blanks, tabs, line ends, form
// feeds): a line of a table, or a message of the system.
inline std::string_view trim_space(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace recordio

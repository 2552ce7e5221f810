#pragma once
// Texts that the fuzz entries read back, cut into their lines or fields.

#include <string_view>
#include <vector>

namespace fuzz_text {

// The parts of `text` cut at every `end`; a last part without one counts.
inline std::vector<std::string_view> split(std::string_view text, std::string_view end = "\n") {
  std::vector<std::string_view> parts;
  size_t at = 0;
  for (size_t next; (next = text.find(end, at)) != std::string_view::npos; at = next + end.size())
    parts.push_back(text.substr(at, next - at));
  if (at < text.size()) parts.push_back(text.substr(at));
  return parts;
}

}  // namespace fuzz_text

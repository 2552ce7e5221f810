#pragma once
// Fixed-length texts, blank-filled on the right.

#include <array>
#include <cstddef>
#include <string_view>

#include "recordio/trim.h"

namespace recordio {

template <size_t N>
using FixedText = std::array<char, N>;

// Cuts `text` to the width or fills it up with blanks.
template <size_t N>
void assign_text(FixedText<N>& target, std::string_view text) {
  for (size_t k = 0; k < N; ++k) target[k] = k < text.size() ? text[k] : ' ';
}

template <size_t N>
FixedText<N> make_text(std::string_view text) {
  FixedText<N> t;
  assign_text(t, text);
  return t;
}

template <size_t N>
std::string_view view(const FixedText<N>& text) {
  return std::string_view(text.data(), N);
}

// The text without the blanks that fill it up.
template <size_t N>
std::string_view trimmed(const FixedText<N>& text) {
  return trim_trailing(view(text));
}

}  // namespace recordio

/*
 * Converts names between UTF-16 units and bytes, one code at a time. Towards bytes, a surrogate
 * pair is first joined into one code and no input is refused. Towards UTF-16, each sequence is
 * decoded and checked before its units are appended, and the first bad one gives up the whole
 * text.
 */
#include "recordio/utf16_text.h"

namespace recordio {
namespace {

constexpr bool is_high_surrogate(char32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
constexpr bool is_low_surrogate(char32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

// A lone surrogate needs no case of its own: it lies between 0x800 and 0xFFFF and so takes the
// three-byte form.
void append_utf8(std::string& text, char32_t code) {
  const auto byte = [&](char32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | code >> 6);
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | code >> 12);
    byte(0x80 | (code >> 6 & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | code >> 18);
    byte(0x80 | (code >> 12 & 0x3F));
    byte(0x80 | (code >> 6 & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

// Codes from 0x10000 up become a pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
// 0xD83D and lower ten bits 0x200 give 0xDE00.
void append_utf16(std::u16string& text, char32_t code) {
  if (code < 0x10000) {
    text.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// The code that starts at `at`, which moves past it; empty when the bytes
// there are no well-formed sequence.
std::optional<char32_t> next_code(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  // A lead of 0x80 to 0xBF gets 0 here, since such a byte can only continue a sequence.
  int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (following == 0 || lead > 0xF4) return std::nullopt;
  char32_t code = lead & (0x3F >> following);
  for (int k = 0; k < following; ++k, ++at) {
    if (at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (static_cast<unsigned char>(text[at]) & 0x3F);
  }
  // The least code that needs each length; 0xC0 0x80 decodes to 0, below 0x80, and is refused as
  // overlong.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (code < kLeast[following] || code > 0x10FFFF) return std::nullopt;
  return code;
}

}  // namespace

std::string utf8_from_utf16(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    char32_t code = text[k];
    if (is_high_surrogate(code) && k + 1 < text.size() && is_low_surrogate(text[k + 1]))
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++k] - 0xDC00);
    append_utf8(bytes, code);
  }
  return bytes;
}

std::optional<std::u16string> utf16_from_utf8(std::string_view text) {
  std::u16string units;
  // Enough for any input, as no sequence gives more units than it has bytes.
  units.reserve(text.size());
  bool after_high_surrogate = false;
  for (size_t at = 0; at < text.size();) {
    const std::optional<char32_t> code = next_code(text, at);
    if (!code) return std::nullopt;
    // A pair written as two codes would read back as one code, so that two
    // names would meet in one text.
    if (after_high_surrogate && is_low_surrogate(*code)) return std::nullopt;
    after_high_surrogate = is_high_surrogate(*code);
    append_utf16(units, *code);
  }
  return units;
}

}  // namespace recordio

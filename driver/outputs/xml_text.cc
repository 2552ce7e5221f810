#include "driver/outputs/xml_text.h"

#include <cstdint>
#include <optional>

namespace driver {

namespace {

// The code point of the well-formed UTF-8 sequence at `text[i]`, moving `i`
// past it; nothing when the bytes there are not one.
std::optional<uint32_t> next_code_point(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) return text[i++];
  const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (length == 0 || i + length > text.size()) return std::nullopt;
  uint32_t code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  i += length;
  return code;
}

bool is_utf8(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (!next_code_point(text, i)) return false;
  return true;
}

// XML 1.0 allows tab, line feed, carriage return and everything from the
// blank up but surrogates, U+FFFE and U+FFFF. Tabs and line ends are not
// wanted in an identifier either; DEL is left out as a control character.
bool shown_as_is(uint32_t code) { return code >= 0x20 && code != 0x7F && code != 0xFFFE && code != 0xFFFF; }

void append_escaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
  }
}

}  // namespace

std::string xml_text(std::string_view text) {
  std::string out;
  if (!is_utf8(text)) {
    for (const char c : text) {
      const auto code = static_cast<uint8_t>(c);
      if (code >= 0x80) {
        out += "&#" + std::to_string(code) + ";";
      } else if (shown_as_is(code)) {
        append_escaped(out, c);
      } else {
        out += '?';
      }
    }
    return out;
  }
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const uint32_t code = *next_code_point(text, i);
    if (!shown_as_is(code)) {
      out += '?';
    } else if (code < 0x80) {
      append_escaped(out, text[start]);
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace driver

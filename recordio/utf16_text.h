#pragma once
// UTF-8 to UTF-16 and back, for the names that Windows takes and gives in
// UTF-16 while the program holds every text as bytes. A Windows name may hold
// a lone surrogate, which no UTF-8 text can: it is carried as the three bytes
// that its code would have in UTF-8 (the "WTF-8" extension), so that every
// name goes there and back unchanged and no two names meet in one text.

#include <optional>
#include <string>
#include <string_view>

namespace recordio {

std::string utf8_from_utf16(std::u16string_view text);

// Empty when `text` is no well-formed UTF-8 (lone surrogates allowed): a
// stray byte, a sequence cut short, an overlong form, a code beyond U+10FFFF,
// or a surrogate pair written as two codes.
std::optional<std::u16string> utf16_from_utf8(std::string_view text);

}  // namespace recordio

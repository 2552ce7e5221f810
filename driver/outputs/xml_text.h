#pragma once
// Text as XML takes it, for the span plot: identifiers come from old files in
// any encoding, and a browser refuses a whole picture for one character that
// XML does not allow.

#include <string>
#include <string_view>

namespace driver {

// `text` with "&", "<", ">" and '"' escaped. Well-formed UTF-8 is kept, but
// for characters XML does not allow (control characters, U+FFFE, U+FFFF),
// which become "?"; a text that is not well-formed UTF-8 (surrogates,
// overlong forms, bytes from F5 up, cut sequences) is taken as Latin-1.
std::string xml_text(std::string_view text);

}  // namespace driver

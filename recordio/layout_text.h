#pragma once
// Layouts given as text at run time, such as "(10F8.3)": real fields rFw.d,
// rEw.d, rDw.d and rGw.d (E, D and G may carry an exponent width), nX, Tc, "/"
// and groups r(...), in either case and with blanks anywhere.

#include <optional>
#include <string_view>

#include "recordio/layout.h"

namespace recordio {

// The layout, or nothing when the text cannot be interpreted.
std::optional<Layout> parse_layout_text(std::string_view text);

}  // namespace recordio

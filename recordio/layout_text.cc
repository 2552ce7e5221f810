#include "recordio/layout_text.h"

namespace recordio {

std::optional<Layout> parse_layout_text(std::string_view) { return std::nullopt; }

}  // namespace recordio

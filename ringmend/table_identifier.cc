#include "ringmend/table_identifier.h"

#include "recordio/trim.h"

namespace ringmend {

std::string_view table_identifier(std::string_view id) { return recordio::trim_space(id); }

std::string numbered(int32_t line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

}  // namespace ringmend

#pragma once
// int(w) fields, both ways.

#include <cstdint>
#include <string>
#include <string_view>

namespace recordio {

// Appends `value` right-justified in `width` columns, or `width` asterisks when
// its digits and sign do not fit.
void write_integer(std::string& out, int64_t value, int32_t width);

// Reads a field's text (as taken by take_numeric_field): blanks anywhere are
// dropped; what is left is empty, a sign alone, or a sign and digits. Values
// beyond 32 bits are clamped. Returns false on any other character.
bool parse_integer(std::string_view field, int32_t& value);

}  // namespace recordio

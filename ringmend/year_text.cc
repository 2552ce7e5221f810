#include "ringmend/year_text.h"

#include <algorithm>
#include <charconv>

namespace ringmend {

bool parse_year(std::string_view text, int32_t& year) {
  // An optional sign, then digits and nothing else.
  const bool signed_text = !text.empty() && (text.front() == '+' || text.front() == '-');
  const std::string_view digits = signed_text ? text.substr(1) : text;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);  // which from_chars does not take
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, year);
  return error == std::errc() && stop == end;
}

}  // namespace ringmend

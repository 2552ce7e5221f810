#pragma once
// The real input field read the plain way: the field packed into a string,
// its digits gathered in another, and the whole handed to from_chars. The
// field tests hold the real reader, which needs no allocation, against it.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace testing_support {
namespace real_reference {

inline bool is_field_blank(char c) { return c == ' ' || c == '\t'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

inline bool is_exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q'; }

// Converts "digits" scaled by 10^exponent (digits without leading zeros) to
// the nearest float; the exponent is already clamped far beyond float range.
inline float nearest_float(const std::string& digits, int64_t exponent, bool negative) {
  if (digits.empty()) return negative ? -0.0f : 0.0f;
  // Magnitude is about 10^(digits + exponent); far outside float range the
  // answer is plain.
  const int64_t magnitude = static_cast<int64_t>(digits.size()) + exponent;
  float result;
  if (magnitude > 40) {
    result = std::numeric_limits<float>::infinity();
  } else if (magnitude < -50) {
    result = 0.0f;
  } else {
    const std::string text = digits + "e" + std::to_string(exponent);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    (void)end;
    if (error == std::errc::result_out_of_range) {
      result = magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
  }
  return negative ? -result : result;
}

inline bool reference_parse_real(std::string_view field, int32_t decimals, float& value) {
  std::string packed;
  packed.reserve(field.size());
  for (char c : field)
    if (!is_field_blank(c)) packed.push_back(c);

  size_t i = 0;
  bool negative = false;
  if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) negative = packed[i++] == '-';

  std::string digits;  // mantissa digits, leading zeros dropped
  int64_t point_shift = 0;
  bool point_seen = false;
  bool any_digit = false;
  for (; i < packed.size(); ++i) {
    const char c = packed[i];
    if (is_digit(c)) {
      any_digit = true;
      if (!(digits.empty() && c == '0')) digits.push_back(c);
      if (point_seen) --point_shift;
    } else if (c == '.' && !point_seen) {
      point_seen = true;
    } else {
      break;
    }
  }
  if (!point_seen) point_shift = -int64_t{decimals};

  int64_t exponent = 0;
  const bool has_exponent = i < packed.size();
  if (has_exponent) {
    if (is_exponent_letter(packed[i])) ++i;
    else if (packed[i] != '+' && packed[i] != '-') return false;
    bool exponent_negative = false;
    if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) exponent_negative = packed[i++] == '-';
    if (i >= packed.size()) return false;
    for (; i < packed.size(); ++i) {
      if (!is_digit(packed[i])) return false;
      if (exponent < 1000000) exponent = exponent * 10 + (packed[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (!any_digit) {
    if (has_exponent) return false;  // an exponent needs a mantissa digit
    value = 0.0f;
    return true;
  }
  value = nearest_float(digits, exponent + point_shift, negative);
  return true;
}

}  // namespace real_reference
using real_reference::reference_parse_real;
}  // namespace testing_support

#include "recordio/fixed_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace recordio {
namespace {

// |value| times 10^d, cut to a whole number N: how many digits N has, its
// first digits (all of them, or the first 8), and the digit that follows N's
// last one (the (d+1)-th decimal).
struct ScaledValue {
  int64_t count = 0;
  uint32_t leading = 0;
  int next = 0;
};

// A float times a power of ten up to 10^8 is exact in a double: the float's
// 24 bits and 5^8's 19 bits fit in 53. So are the whole part and the next
// digit taken from it.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr int32_t kMaxScaledDecimals = 8;

bool scale_exactly(float value, int32_t decimals, ScaledValue& scaled) {
  const double s = std::fabs(static_cast<double>(value)) * kPowersOfTen[decimals];
  const double whole = std::floor(s);
  if (whole >= 1e8) return false;  // more than 8 digits: the exact expansion decides
  scaled.leading = static_cast<uint32_t>(whole);
  scaled.next = static_cast<int>((s - whole) * 10.0);
  for (uint32_t rest = scaled.leading; rest != 0; rest /= 10) ++scaled.count;
  return true;
}

ScaledValue scale_by_expansion(float value, int32_t decimals) {
  const SignificantDigits sig = exact_significant_digits(value);
  ScaledValue scaled;
  scaled.count = std::max<int64_t>(int64_t{sig.exponent} + decimals, 0);
  const int64_t taken = std::min<int64_t>(scaled.count, 8);
  for (int64_t k = 0; k < taken; ++k) scaled.leading = scaled.leading * 10 + static_cast<uint32_t>(sig.digits[k] - '0');
  const int64_t next = int64_t{sig.exponent} + decimals;  // index of the digit after N's last
  if (next >= 0 && next < 8) scaled.next = sig.digits[next] - '0';
  return scaled;
}

void right_justify(char* dest, size_t width, std::string_view text) {
  if (text.size() > width) {
    std::fill_n(dest, width, '*');
    return;
  }
  std::fill_n(dest, width - text.size(), ' ');
  std::copy(text.begin(), text.end(), dest + (width - text.size()));
}

}  // namespace

SignificantDigits exact_significant_digits(float value) {
  SignificantDigits result{{'0', '0', '0', '0', '0', '0', '0', '0'}, 0};
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0.0 || !std::isfinite(magnitude)) return result;
  // A float has at most 39 integer digits and 149 decimals, so with 149
  // decimals the text is the exact expansion, with nothing rounded.
  char text[39 + 1 + 149 + 8];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, 149);
  const std::string_view expansion(text, static_cast<size_t>(written.ptr - text));
  const size_t point = expansion.find('.');
  const size_t first = expansion.find_first_not_of("0.");
  result.exponent = first < point ? static_cast<int32_t>(point - first) : -static_cast<int32_t>(first - point - 1);
  size_t k = 0;
  for (size_t at = first; at < expansion.size() && k < 8; ++at)
    if (expansion[at] != '.') result.digits[k++] = expansion[at];
  return result;
}

void format_fixed(char* dest, float value, int32_t width, int32_t decimals) {
  if (width <= 0) return;
  const size_t w = static_cast<size_t>(width);
  const bool negative = std::signbit(value);
  if (std::isnan(value) || std::isinf(value)) {
    const std::string_view text = std::isnan(value) ? "-NaN" : "-INF";
    right_justify(dest, w, negative ? text : text.substr(1));
    return;
  }
  const int32_t d = std::max(decimals, 0);
  ScaledValue scaled;
  if (value != 0.0f && (d > kMaxScaledDecimals || !scale_exactly(value, d, scaled)))
    scaled = scale_by_expansion(value, d);

  // The printed digits: `printed` followed by `zeros` zeros, in units of the
  // d-th decimal. From 8 digits on the 8th decides and the rest print as 0.
  uint64_t printed = scaled.leading;
  int64_t zeros = 0;
  if (scaled.count >= 8) {
    if (printed % 10 >= 5) printed += 10 - printed % 10;
    zeros = scaled.count - 8;
  } else if (scaled.next >= 5) {
    ++printed;
  }
  char digits[24];
  const int64_t digit_count = printed == 0 ? 0 : std::to_chars(digits, digits + sizeof digits, printed).ptr - digits;
  const int64_t length = printed == 0 ? 0 : digit_count + zeros;
  auto digit_at = [&](int64_t i) { return i >= 0 && i < digit_count ? digits[i] : '0'; };

  // Integer digits, a point and d decimals; a lone "0" before the point
  // where there is room; the sign only when a printed digit is not 0.
  const int64_t integer_digits = std::max<int64_t>(length - d, 0);
  const bool sign = negative && printed != 0;
  int64_t text_length = (sign ? 1 : 0) + integer_digits + 1 + d;
  const bool lone_zero = integer_digits == 0 && text_length < width;
  if (lone_zero) ++text_length;
  if (text_length > width) {
    std::fill_n(dest, w, '*');
    return;
  }
  char* p = dest + w;
  for (int64_t i = length - 1; i >= length - d; --i) *--p = digit_at(i);
  *--p = '.';
  for (int64_t i = length - d - 1; i >= 0; --i) *--p = digit_at(i);
  if (lone_zero) *--p = '0';
  if (sign) *--p = '-';
  std::fill(dest, p, ' ');
}

}  // namespace recordio

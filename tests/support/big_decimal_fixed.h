#pragma once
// fixed(w.d) output worked out the long way, as the field rule reads: the
// exact decimal expansion of the float in big-decimal arithmetic, then the
// digits rounded and placed one by one. The field tests hold the field
// writer against it.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A non-negative integer in base 10^9, least significant limb first: enough to
// hold a float's mantissa times 2^104 or times 5^149 exactly.
class Decimal {
 public:
  explicit Decimal(uint32_t v) { limbs_.push_back(v); }

  void multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t p = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(p % kBase);
      carry = p / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  void multiply_by_power(uint32_t base, int count) {
    // Chunks keep every limb product below 2^64.
    const uint32_t chunk = base == 2 ? (1u << 29) : 1220703125u;  // 2^29 or 5^13
    const int per_chunk = base == 2 ? 29 : 13;
    for (; count >= per_chunk; count -= per_chunk) multiply(chunk);
    uint32_t rest = 1;
    while (count-- > 0) rest *= base;
    multiply(rest);
  }

  std::string digits() const {
    std::string text = std::to_string(limbs_.back());
    for (size_t i = limbs_.size() - 1; i-- > 0;) {
      std::string limb = std::to_string(limbs_[i]);
      text.append(9 - limb.size(), '0');
      text += limb;
    }
    return text;
  }

 private:
  static constexpr uint64_t kBase = 1000000000;
  std::vector<uint32_t> limbs_;
};

inline void write_right_justified(std::string& out, const std::string& text, int32_t width) {
  if (static_cast<int64_t>(text.size()) > width) {
    out.append(static_cast<size_t>(width), '*');
    return;
  }
  out.append(static_cast<size_t>(width) - text.size(), ' ');
  out += text;
}

// The first 8 significant digits and the power of ten above the first.
struct Digits {
  char digits[8];
  int32_t exponent;
};

inline Digits big_decimal_digits(float value) {
  Digits result{{'0', '0', '0', '0', '0', '0', '0', '0'}, 0};
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t biased = (bits >> 23) & 0xFF;
  uint32_t mantissa = bits & 0x7FFFFF;
  if (biased == 0 && mantissa == 0) return result;
  int exponent;  // |value| = mantissa * 2^exponent
  if (biased == 0) {
    exponent = -149;
  } else {
    mantissa |= 0x800000;
    exponent = static_cast<int>(biased) - 150;
  }
  Decimal big(mantissa);
  int fraction_digits = 0;
  if (exponent >= 0) {
    big.multiply_by_power(2, exponent);
  } else {
    // m * 2^-k = m * 5^k / 10^k
    big.multiply_by_power(5, -exponent);
    fraction_digits = -exponent;
  }
  const std::string all = big.digits();
  std::copy_n(all.begin(), std::min<size_t>(8, all.size()), result.digits);
  result.exponent = static_cast<int32_t>(all.size()) - fraction_digits;
  return result;
}

inline std::string reference_fixed(float value, int32_t width, int32_t decimals) {
  std::string out;
  if (width <= 0) return out;
  const bool negative = std::signbit(value);
  if (std::isnan(value) || std::isinf(value)) {
    write_right_justified(out, std::string(negative ? "-" : "") + (std::isnan(value) ? "NaN" : "INF"), width);
    return out;
  }
  const int32_t d = std::max(decimals, 0);
  const Digits sig = big_decimal_digits(value);

  // digits[k] is the digit of place 10^(top - 1 - k); one spare place on the
  // left takes a carry out of the first digit.
  std::string digits(1, '0');
  digits.append(sig.digits, 8);
  int64_t top = int64_t{sig.exponent} + 1;
  const int64_t printed = int64_t{sig.exponent} + d;  // significant digits down to the d-th decimal
  if (value == 0.0f || printed < 0) {
    digits.assign(1, '0');
    top = 1;
  } else {
    const size_t deciding = 1 + static_cast<size_t>(std::min<int64_t>(printed, 7));
    if (digits[deciding] >= '5') {
      size_t k = deciding - 1;
      while (digits[k] == '9') digits[k--] = '0';
      ++digits[k];
      if (printed >= 8) digits[deciding] = '0';
    }
    // Only the digits down to the d-th decimal are printed.
    digits.resize(static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(digits.size()), printed + 1)));
  }
  auto digit_at = [&](int64_t place) {  // digit of 10^place
    const int64_t k = top - 1 - place;
    return k >= 0 && k < static_cast<int64_t>(digits.size()) ? digits[static_cast<size_t>(k)] : '0';
  };
  // Integer digits from the highest non-zero place, then the decimals.
  int64_t high = top - 1;
  while (high > 0 && digit_at(high) == '0') --high;
  std::string integer_part;
  if (high > 0 || digit_at(0) != '0') {
    for (int64_t place = high; place >= 0; --place) integer_part.push_back(digit_at(place));
  }
  std::string fraction(1, '.');
  bool any_nonzero = integer_part.find_first_not_of('0') != std::string::npos;
  for (int64_t place = -1; place >= -int64_t{d}; --place) {
    fraction.push_back(digit_at(place));
    if (fraction.back() != '0') any_nonzero = true;
  }
  const std::string sign = negative && any_nonzero ? "-" : "";
  if (integer_part.empty()) {
    const std::string with_zero = sign + "0" + fraction;
    if (static_cast<int64_t>(with_zero.size()) <= width) {
      write_right_justified(out, with_zero, width);
      return out;
    }
  }
  write_right_justified(out, sign + integer_part + fraction, width);
  return out;
}

}  // namespace testing_support

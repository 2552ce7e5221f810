#include "recordio/real_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace recordio {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q'; }

// The characters of a field with its blanks and tabs left out.
class PackedField {
 public:
  explicit PackedField(std::string_view field) : field_(field) { pass_blanks(); }
  bool at_end() const { return at_ == field_.size(); }
  char peek() const { return field_[at_]; }
  void next() {
    ++at_;
    pass_blanks();
  }
  // Takes `c` when it comes next.
  bool take(char c) {
    if (at_end() || peek() != c) return false;
    next();
    return true;
  }

 private:
  void pass_blanks() {
    while (at_ < field_.size() && (field_[at_] == ' ' || field_[at_] == '\t')) ++at_;
  }

  std::string_view field_;
  size_t at_ = 0;
};

// The digits of a mantissa without its leading zeros. Past kKept digits they
// are only counted, and a last digit 1 stands for any that is not 0: no
// point halfway between two floats has that many significant digits, so the
// nearest float stays the same.
class Mantissa {
 public:
  static constexpr size_t kKept = 160;

  void add(char c) {
    if (count_ == 0 && c == '0') return;
    if (kept_ < kKept) digits_[kept_++] = c;
    else if (c != '0') dropped_nonzero_ = true;
    ++count_;
  }

  // The nearest float to the digits times 10^exponent; the exponent is
  // already clamped far beyond float range.
  float nearest_float(int64_t exponent, bool negative) const {
    if (count_ == 0) return negative ? -0.0f : 0.0f;
    // Magnitude is about 10^(digits + exponent); far outside float range the
    // answer is plain.
    const int64_t magnitude = count_ + exponent;
    float result;
    if (magnitude > 40) {
      result = std::numeric_limits<float>::infinity();
    } else if (magnitude < -50) {
      result = 0.0f;
    } else {
      char text[kKept + 1 + 24];
      size_t length = kept_;
      std::copy_n(digits_, kept_, text);
      if (dropped_nonzero_) text[length++] = '1';
      text[length++] = 'e';
      const int64_t scale = exponent + count_ - static_cast<int64_t>(length - 1);
      char* const end = std::to_chars(text + length, text + sizeof text, scale).ptr;
      const auto [stop, error] = std::from_chars(text, end, result);
      (void)stop;
      if (error == std::errc::result_out_of_range) {
        result = magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
      }
    }
    return negative ? -result : result;
  }

 private:
  char digits_[kKept];
  size_t kept_ = 0;
  int64_t count_ = 0;
  bool dropped_nonzero_ = false;
};

}  // namespace

bool parse_real(std::string_view text, int32_t decimals, float& value) {
  PackedField field(text);
  bool negative = false;
  if (!field.at_end() && (field.peek() == '+' || field.peek() == '-')) {
    negative = field.peek() == '-';
    field.next();
  }

  Mantissa mantissa;
  int64_t point_shift = 0;
  bool point_seen = false;
  bool any_digit = false;
  for (; !field.at_end(); field.next()) {
    const char c = field.peek();
    if (is_digit(c)) {
      any_digit = true;
      mantissa.add(c);
      if (point_seen) --point_shift;
    } else if (c == '.' && !point_seen) {
      point_seen = true;
    } else {
      break;
    }
  }
  if (!point_seen) point_shift = -int64_t{decimals};

  int64_t exponent = 0;
  const bool has_exponent = !field.at_end();
  if (has_exponent) {
    if (is_exponent_letter(field.peek())) field.next();
    else if (field.peek() != '+' && field.peek() != '-') return false;
    bool exponent_negative = false;
    if (field.take('-')) exponent_negative = true;
    else field.take('+');
    if (field.at_end()) return false;
    for (; !field.at_end(); field.next()) {
      if (!is_digit(field.peek())) return false;
      if (exponent < 1000000) exponent = exponent * 10 + (field.peek() - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (!any_digit) {
    // An exponent with nothing to scale is no number; a bare sign or point
    // reads as a blank field does.
    if (has_exponent) return false;
    value = 0.0f;
    return true;
  }
  value = mantissa.nearest_float(exponent + point_shift, negative);
  return true;
}

}  // namespace recordio

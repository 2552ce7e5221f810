#include "recordio/layout_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace recordio {
namespace {

// The grammar read here, blanks (' ', not tabs) removed wherever they stand
// and letters taken in either case:
//
//   layout     = "(" [ list ] ")"          (leading blanks allowed; what follows
//                                            the closing ")" is not read)
//   list       = items, where two descriptors or groups stand apart by a ","
//                or by one or more "/" (with or without commas next to them)
//   descriptor = [r] F w "." d
//              | [r] (E | D | G) w "." d [ "E" e ]
//              | [n] X
//              | T c
//              | "/"
//              | [r] "(" list ")"
//
// Choices where usage leaves room:
// - w, e, n, c and every repeat count r must be at least 1: "F0.3", "0X",
//   "T0", "0F8.3" and "0(F8.3)" are refused. d may be 0. Numbers are never
//   signed: a "+" or "-" anywhere is refused.
// - The decimals are required: "F8" and "F8." are refused, as is a missing
//   width ("F.3").
// - Only E, D and G take an exponent width; "F8.3E2" is refused. It is read
//   and ignored, since input does not need it.
// - "/" takes no repeat count ("3/" is refused); several "/" in a row give as
//   many line ends.
// - Commas may be left out only next to a "/": "(F8.3F8.3)" and "(2XF8.3)"
//   are refused, and so are leading, trailing and doubled commas.
// - An empty list is allowed only as the whole layout, "()": it reads no value.
//   A group with nothing inside, "(F8.3,())", is refused.
// - Every other descriptor (I, A, L, P, S, SP, SS, BN, BZ, TL, TR, EN, ES, H,
//   quoted texts, ":", ...) makes the text uninterpretable.
//
// Bounds, so that no text can make the layout huge or the walk endless:
// - Widths, decimals, skips and columns are clamped to 1000000: on lines
//   shorter than that, fields and positions read the same.
// - Repeat counts of fields and groups are clamped to 5000, the most values a
//   series holds: a read of up to 5000 values takes the same values (a group
//   of skips alone repeated more often would only matter on lines of over
//   5000 columns).
// - Groups nest at most 50 deep.
// - A layout whose one pass would visit more than 20000 elements (fields,
//   positioning steps, group ends, each counted as often as its groups repeat
//   it) is refused.

constexpr int64_t kMaxExtent = 1000000;               // widths, decimals, skips, columns
constexpr int64_t kMaxRepeat = 5000;                  // repeat counts of fields and groups
constexpr int64_t kMaxVisits = 20000;                 // elements visited in one pass
constexpr int kMaxDepth = 50;                         // groups inside groups
constexpr int64_t kNumberCeiling = int64_t{1} << 40;  // saturation while reading digits

class Parser {
 public:
  explicit Parser(std::string_view text) {
    // Blanks mean nothing anywhere in the text. The parse stops at the ")"
    // that closes the list, so what follows it is never examined.
    packed_.reserve(text.size());
    for (char c : text)
      if (c != ' ') packed_.push_back(c);
  }

  std::optional<std::vector<Element>> parse() {
    if (!take('(')) return std::nullopt;
    if (take(')')) return std::move(elements_);  // "()": valid, reads no value
    if (!list()) return std::nullopt;
    return std::move(elements_);
  }

 private:
  enum class Last { none, item, slash, comma };

  // The next character in upper case; '\0' at the end, which no rule accepts
  // (a zero byte in the text is refused all the same).
  char peek() const { return at_ < packed_.size() ? upper(packed_[at_]) : '\0'; }
  bool at_end() const { return at_ >= packed_.size(); }
  static char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }

  bool take(char c) {
    if (peek() != c) return false;
    ++at_;
    return true;
  }

  // Digits as a number, saturating far above every bound; false when there
  // are none.
  bool number(int64_t& value) {
    if (!is_digit(peek())) return false;
    value = 0;
    while (is_digit(peek())) {
      value = value * 10 + (packed_[at_] - '0');
      if (value > kNumberCeiling) value = kNumberCeiling;
      ++at_;
    }
    return true;
  }

  static int32_t clamp(int64_t value, int64_t limit) { return static_cast<int32_t>(value < limit ? value : limit); }

  // Adds one element, visited `multiplier_` times per pass.
  bool push(Element e) {
    visits_ += multiplier_;
    if (visits_ > kMaxVisits) return false;
    elements_.push_back(std::move(e));
    return true;
  }

  // Items up to and including the ")" that closes the list (whose "(" is
  // already taken and which is known not to be empty).
  bool list() {
    Last last = Last::none;
    for (;;) {
      if (at_end()) return false;  // the list is never closed
      const char c = peek();
      if (c == ')') {
        if (last == Last::comma || last == Last::none) return false;
        ++at_;
        return true;
      }
      if (c == ',') {
        if (last != Last::item && last != Last::slash) return false;
        ++at_;
        last = Last::comma;
        continue;
      }
      if (c == '/') {
        ++at_;
        if (!push(Element{.op = Op::newline})) return false;
        last = Last::slash;
        continue;
      }
      if (last == Last::item) return false;  // two items need a separator
      if (!item()) return false;
      last = Last::item;
    }
  }

  // One descriptor or group, with its repeat count.
  bool item() {
    int64_t count = 1;
    const bool counted = number(count);
    if (counted && count < 1) return false;
    const char c = peek();
    switch (c) {
      case 'F':
      case 'E':
      case 'D':
      case 'G':
        ++at_;
        return real_field(c, count);
      case 'X':
        ++at_;
        return push(Element{.op = Op::skip, .width = clamp(count, kMaxExtent)});
      case 'T': {
        if (counted) return false;
        ++at_;
        int64_t column;
        if (!number(column) || column < 1) return false;
        return push(Element{.op = Op::col, .column = clamp(column, kMaxExtent)});
      }
      case '(':
        ++at_;
        return group(count);
      default:
        return false;
    }
  }

  bool real_field(char letter, int64_t count) {
    int64_t width;
    int64_t decimals;
    if (!number(width) || width < 1) return false;
    if (!take('.') || !number(decimals)) return false;
    if (letter != 'F' && take('E')) {
      int64_t exponent_width;
      if (!number(exponent_width) || exponent_width < 1) return false;
    }
    const int32_t repeats = clamp(count, kMaxRepeat);
    for (int32_t k = 0; k < repeats; ++k)
      if (!push(Element{.op = Op::fixed, .width = clamp(width, kMaxExtent), .decimals = clamp(decimals, kMaxExtent)}))
        return false;
    return true;
  }

  bool group(int64_t count) {
    if (peek() == ')') return false;  // nothing to repeat
    if (depth_ == kMaxDepth) return false;
    const int64_t outer = multiplier_;
    if (!push(Element{.op = Op::group_begin, .count = clamp(count, kMaxRepeat)})) return false;
    multiplier_ = outer * clamp(count, kMaxRepeat);
    if (multiplier_ > kMaxVisits) return false;  // its first element would already be too much
    ++depth_;
    if (!list()) return false;
    --depth_;
    if (!push(Element{.op = Op::group_end})) return false;  // met once per repetition
    multiplier_ = outer;
    return true;
  }

  std::string packed_;
  size_t at_ = 0;
  std::vector<Element> elements_;
  int64_t multiplier_ = 1;  // passes of the innermost open group per pass of the layout
  int64_t visits_ = 0;
  int depth_ = 0;
};

}  // namespace

std::optional<Layout> parse_layout_text(std::string_view text) {
  std::optional<std::vector<Element>> elements = Parser(text).parse();
  if (!elements) return std::nullopt;
  return Layout(std::move(*elements));
}

}  // namespace recordio

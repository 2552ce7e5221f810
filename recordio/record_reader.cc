#include "recordio/record_reader.h"

#include <algorithm>
#include <vector>

#include "recordio/integer_field.h"
#include "recordio/numeric_field.h"
#include "recordio/real_field.h"

namespace recordio {
namespace {

// A line source holding one line that is already read.
class SingleLine : public LineSource {
 public:
  explicit SingleLine(std::string_view line) : line_(line) {}
  Result next_line(std::string_view& line) override {
    if (used_) return Result::end_of_file();
    used_ = true;
    line = line_;
    return Result::completed();
  }

 private:
  std::string_view line_;
  bool used_ = false;
};

void read_text(std::string_view line, size_t& pos, int32_t width, std::span<char> target) {
  const size_t length = target.size();
  const size_t w = width < 0 ? length : static_cast<size_t>(width);
  // The field's columns, blanks past the end of the line.
  auto column = [&](size_t k) { return pos + k < line.size() ? line[pos + k] : ' '; };
  if (w >= length) {
    for (size_t k = 0; k < length; ++k) target[k] = column(w - length + k);
  } else {
    for (size_t k = 0; k < w; ++k) target[k] = column(k);
    std::fill(target.begin() + static_cast<std::ptrdiff_t>(w), target.end(), ' ');
  }
  pos += w;
}

bool read_field(const Element& e, const Target& target, size_t k, std::string_view line, size_t& pos) {
  if (e.op == Op::text) {
    if (target.type() != ItemType::text) return false;
    read_text(line, pos, e.a, target.text());
    return true;
  }
  const std::string_view field = take_numeric_field(line, pos, e.a);
  if (e.op == Op::integer) {
    int32_t value;
    if (target.type() != ItemType::integer || !parse_integer(field, value)) return false;
    target.integer_at(k) = value;
    return true;
  }
  float value;
  if (target.type() != ItemType::real || !parse_real(field, e.b, value)) return false;
  target.real_at(k) = value;
  return true;
}

}  // namespace

Result decode(const Layout& layout, std::span<const Target> targets, LineSource& source) {
  std::string_view line;
  if (Result r = source.next_line(line); !r.ok()) return r;
  ItemCursor<Target> items(targets);
  const std::vector<Element>& elements = layout.elements();
  static thread_local std::vector<int32_t> repeats;  // remaining passes of the open groups
  repeats.clear();
  size_t pos = 0;
  size_t i = 0;
  for (;;) {
    if (i == elements.size()) {
      if (items.done()) break;
      // A layout without data fields would never fill the targets left.
      if (!layout.has_data_field()) return Result::failure(kIllegalCharacter);
      if (Result r = source.next_line(line); !r.ok()) return r;
      pos = 0;
      repeats.clear();
      i = layout.reversion_point();
      continue;
    }
    const Element& e = elements[i];
    if (e.is_data_field()) {
      if (items.done()) break;
      if (!read_field(e, items.item(), items.element(), line, pos)) return Result::failure(kIllegalCharacter);
      items.advance();
      ++i;
      continue;
    }
    switch (e.op) {
      case Op::skip:
        pos += e.a > 0 ? static_cast<size_t>(e.a) : 0;
        break;
      case Op::literal:
        pos += e.literal.size();
        break;
      case Op::col:
        pos = std::min(e.a > 1 ? static_cast<size_t>(e.a) - 1 : 0, line.size());
        break;
      case Op::newline:
        if (Result r = source.next_line(line); !r.ok()) return r;
        pos = 0;
        break;
      case Op::group_begin:
        if (e.a <= 0) {
          i = static_cast<size_t>(e.b) + 1;
          continue;
        }
        repeats.push_back(e.a);
        break;
      case Op::group_end:
        if (!repeats.empty() && --repeats.back() > 0) {
          i = static_cast<size_t>(e.b) + 1;
          continue;
        }
        if (!repeats.empty()) repeats.pop_back();
        break;
      default:  // noadvance has no meaning on input
        break;
    }
    ++i;
  }
  return Result::completed();
}

Result decode_line(const Layout& layout, std::span<const Target> targets, std::string_view line) {
  SingleLine source(line);
  return decode(layout, targets, source);
}

namespace {

bool is_value_end(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// Reads "r*v", "r*" or "v" at the start of `value`.
bool parse_free_value(std::string_view value, int64_t& repeat, bool& null, int32_t& v) {
  repeat = 1;
  null = false;
  const size_t star = value.find('*');
  if (star != std::string_view::npos) {
    const std::string_view count = value.substr(0, star);
    if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos) return false;
    int32_t r;
    if (!parse_integer(count, r) || r <= 0) return false;
    repeat = r;
    value = value.substr(star + 1);
    if (value.empty()) {
      null = true;
      return true;
    }
  }
  const size_t first_digit = (value[0] == '+' || value[0] == '-') ? 1 : 0;
  if (value.size() == first_digit || value.find_first_not_of("0123456789", first_digit) != std::string_view::npos)
    return false;
  return parse_integer(value, v);
}

}  // namespace

Result decode_free_integers(std::span<int32_t* const> targets, LineSource& source) {
  std::string_view line;
  size_t pos = 0;
  bool have_line = false;
  bool after_value = false;  // a comma right after a value is its separator
  size_t t = 0;
  while (t < targets.size()) {
    if (!have_line || pos >= line.size()) {
      if (Result r = source.next_line(line); !r.ok()) return r;
      have_line = true;
      pos = 0;
      after_value = false;
      continue;
    }
    const char c = line[pos];
    if (c == ' ' || c == '\t') {
      ++pos;
      continue;
    }
    if (c == '/') return Result::completed();
    if (c == ',') {
      ++pos;
      if (!after_value) ++t;  // an empty value leaves the target as it was
      after_value = false;
      continue;
    }
    size_t end = pos;
    while (end < line.size() && !is_value_end(line[end])) ++end;
    int64_t repeat;
    bool null;
    int32_t v = 0;
    if (!parse_free_value(line.substr(pos, end - pos), repeat, null, v)) return Result::failure(kIllegalCharacter);
    for (int64_t k = 0; k < repeat && t < targets.size(); ++k, ++t)
      if (!null) *targets[t] = v;
    pos = end;
    after_value = true;
  }
  return Result::completed();
}

}  // namespace recordio

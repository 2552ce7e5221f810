#include "recordio/record_reader.h"

#include <algorithm>

#include "recordio/integer_field.h"
#include "recordio/layout_walk.h"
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
  // With w at least L the target takes the field's last L columns, otherwise
  // its w columns and blanks; columns past the end of the line are blanks.
  const size_t from = w >= length ? pos + (w - length) : pos;
  const size_t taken = std::min(w, length);
  const size_t on_line = from < line.size() ? std::min(taken, line.size() - from) : 0;
  std::copy_n(line.data() + (on_line > 0 ? from : 0), on_line, target.data());
  std::fill(target.begin() + static_cast<std::ptrdiff_t>(on_line), target.end(), ' ');
  pos += w;
}

// Reading: the fields of the current line go into the targets in turn.
class Reading {
 public:
  static constexpr bool kStopsAtLastItem = true;

  Reading(const Layout& layout, std::span<const Target> targets, LineSource& source, std::string_view line)
      : layout_(layout), items_(targets), source_(source), line_(line) {}

  bool done() const { return items_.done(); }
  Result finish() { return Result::completed(); }
  // A layout without data fields would never fill the targets left.
  Result no_field_for_items() { return Result::failure(kIllegalCharacter); }
  Result next_line() {
    pos_ = 0;
    return source_.next_line(line_);
  }
  void skip(int32_t n) { pos_ += n > 0 ? static_cast<size_t>(n) : 0; }
  void column(int32_t c) { pos_ = std::min(c > 1 ? static_cast<size_t>(c) - 1 : 0, line_.size()); }
  void literal(std::string_view text) { pos_ += text.size(); }
  void noadvance() {}  // no meaning on input

  Result fields(const Step& step, size_t& served) {
    const Target& target = items_.item();
    switch (step.op) {
      case Op::integer:
        return integers(step, served);
      case Op::fixed: {
        const std::string_view field = take_numeric_field(line_, pos_, step.width);
        float value;
        if (target.type() != ItemType::real || !parse_real(field, step.decimals, value)) return failure();
        target.real_at(items_.element()) = value;
        break;
      }
      default:
        if (target.type() != ItemType::text) return failure();
        read_text(line_, pos_, step.width, target.text());
        break;
    }
    items_.advance();
    served = 1;
    return Result::completed();
  }

 private:
  static Result failure() { return Result::failure(kIllegalCharacter); }

  // A run of int(w) fields goes into runs of integer targets a piece at a time.
  Result integers(const Step& step, size_t& served) {
    const std::span<const int32_t> widths = layout_.widths(step);
    size_t j = 0;
    while (j < widths.size() && !items_.done()) {
      const Target& target = items_.item();
      if (target.type() != ItemType::integer) return failure();
      const size_t n = std::min(widths.size() - j, items_.left_in_run());
      int32_t* const out = &target.integer_at(items_.element());
      // The line and the position in locals, which the compiler keeps in
      // registers through the run.
      const std::string_view line = line_;
      size_t pos = pos_;
      for (size_t m = 0; m < n; ++m)
        if (!read_integer_field(line, pos, widths[j + m], out[m])) return failure();
      pos_ = pos;
      items_.advance(n);
      j += n;
    }
    served = j;
    return Result::completed();
  }

  const Layout& layout_;
  ItemCursor<Target> items_;
  LineSource& source_;
  std::string_view line_;
  size_t pos_ = 0;
};

}  // namespace

Result decode(const Layout& layout, std::span<const Target> targets, LineSource& source) {
  std::string_view line;
  if (Result r = source.next_line(line); !r.ok()) return r;
  Reading reading(layout, targets, source, line);
  return walk_layout(layout, reading);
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

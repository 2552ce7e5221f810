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
  // With w at least L the target takes the field's last L columns, otherwise
  // its w columns and blanks; columns past the end of the line are blanks.
  const size_t from = w >= length ? pos + (w - length) : pos;
  const size_t taken = std::min(w, length);
  const size_t on_line = from < line.size() ? std::min(taken, line.size() - from) : 0;
  std::copy_n(line.data() + (on_line > 0 ? from : 0), on_line, target.data());
  std::fill(target.begin() + static_cast<std::ptrdiff_t>(on_line), target.end(), ' ');
  pos += w;
}


bool read_real(const Step& step, const Target& target, size_t k, std::string_view line, size_t& pos) {
  const std::string_view field = take_numeric_field(line, pos, step.a);
  float value;
  if (target.type() != ItemType::real || !parse_real(field, step.b, value)) return false;
  target.real_at(k) = value;
  return true;
}

}  // namespace

Result decode(const Layout& layout, std::span<const Target> targets, LineSource& source) {
  std::string_view line;
  if (Result r = source.next_line(line); !r.ok()) return r;
  ItemCursor<Target> items(targets);
  if (items.done()) return Result::completed();
  const Step* const first = layout.steps().data();
  const Step* const last = first + layout.steps().size();
  static thread_local std::vector<int32_t> repeats;  // remaining passes of the open groups
  repeats.clear();
  size_t pos = 0;
  for (const Step* step = first;;) {
    if (step == last) {
      // A layout without data fields would never fill the targets left.
      if (!layout.has_data_field()) return Result::failure(kIllegalCharacter);
      if (Result r = source.next_line(line); !r.ok()) return r;
      pos = 0;
      repeats.clear();
      step = first + layout.reversion_point();
      continue;
    }
    switch (step->op) {
      case Op::integer: {
        if (items.done()) return Result::completed();
        const Target& target = items.item();
        if (target.type() != ItemType::integer) return Result::failure(kIllegalCharacter);
        // A run of int(w) fields into a run of integers goes in one loop.
        const size_t n = std::min(static_cast<size_t>(step->b), items.left_in_run());
        int32_t* const out = &target.integer_at(items.element());
        for (size_t j = 0; j < n; ++j)
          if (!read_integer_field(line, pos, step->a, out[j])) return Result::failure(kIllegalCharacter);
        items.advance(n);
        if (items.done()) return Result::completed();  // input stops at the last item
        step += n;
        continue;
      }
      case Op::text:
        if (items.done()) return Result::completed();
        if (items.item().type() != ItemType::text) return Result::failure(kIllegalCharacter);
        read_text(line, pos, step->a, items.item().text());
        items.advance();
        if (items.done()) return Result::completed();
        break;
      case Op::fixed:
        if (items.done()) return Result::completed();
        if (!read_real(*step, items.item(), items.element(), line, pos)) return Result::failure(kIllegalCharacter);
        items.advance();
        if (items.done()) return Result::completed();
        break;
      case Op::skip:
        pos += step->a > 0 ? static_cast<size_t>(step->a) : 0;
        break;
      case Op::literal:
        pos += layout.literal(*step).size();
        break;
      case Op::col:
        pos = std::min(step->a > 1 ? static_cast<size_t>(step->a) - 1 : 0, line.size());
        break;
      case Op::newline:
        if (Result r = source.next_line(line); !r.ok()) return r;
        pos = 0;
        break;
      case Op::group_begin:
        if (step->a <= 0) {
          step = first + step->b + 1;
          continue;
        }
        repeats.push_back(step->a);
        break;
      case Op::group_end:
        if (!repeats.empty() && --repeats.back() > 0) {
          step = first + step->b + 1;
          continue;
        }
        if (!repeats.empty()) repeats.pop_back();
        break;
      case Op::noadvance:  // no meaning on input
        break;
    }
    ++step;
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
    size_t at = 0;
    if (!read_integer_field(count, at, static_cast<int32_t>(count.size()), r) || r <= 0) return false;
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
  size_t at = 0;
  return read_integer_field(value, at, static_cast<int32_t>(value.size()), v);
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

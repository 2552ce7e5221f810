#include "recordio/record_writer.h"

#include <algorithm>
#include <array>
#include <string>

#include "recordio/fixed_field.h"
#include "recordio/integer_field.h"
#include "recordio/layout_walk.h"

namespace recordio {
namespace {

// The line being built: characters go in at a moving position; columns the
// position passed over before a later character become blanks. Short lines
// stay in the builder itself, so that a statement allocates nothing.
class LineBuilder {
 public:
  LineBuilder() = default;
  LineBuilder(const LineBuilder&) = delete;
  LineBuilder& operator=(const LineBuilder&) = delete;

  // Room for `n` characters at the position; the position moves past them.
  char* put(size_t n) {
    const size_t at = position_;
    position_ += n;
    if (position_ > capacity_) grow();
    if (length_ < at) std::fill(data_ + length_, data_ + at, ' ');
    length_ = position_;
    return data_ + at;
  }
  void skip(int32_t n) { position_ += n > 0 ? static_cast<size_t>(n) : 0; }
  void reset() { position_ = length_ = 0; }
  std::string_view text() const { return {data_, length_}; }

 private:
  void grow() {
    const bool inline_storage = data_ == short_.data();
    large_.resize(std::max(position_, 2 * capacity_));
    if (inline_storage) std::copy_n(short_.data(), length_, large_.data());
    data_ = large_.data();
    capacity_ = large_.size();
  }

  std::array<char, 256> short_;
  std::string large_;
  char* data_ = short_.data();
  size_t capacity_ = short_.size();
  size_t position_ = 0;
  size_t length_ = 0;
};

size_t columns(int32_t width) { return width > 0 ? static_cast<size_t>(width) : 0; }

void write_text(LineBuilder& line, std::string_view item, int32_t width) {
  if (width < 0) {
    std::copy(item.begin(), item.end(), line.put(item.size()));
    return;
  }
  const size_t w = static_cast<size_t>(width);
  char* out = line.put(w);
  if (w >= item.size()) {
    std::fill(out, out + (w - item.size()), ' ');
    std::copy(item.begin(), item.end(), out + (w - item.size()));
  } else {
    std::copy_n(item.begin(), w, out);
  }
}

// Writing: the values go into the current line field by field; a value of
// the wrong kind for its field fills it with asterisks.
class Writing {
 public:
  static constexpr bool kStopsAtLastItem = false;

  Writing(const Layout& layout, std::span<const Value> values, LineSink& sink)
      : layout_(layout), items_(values), sink_(sink) {}

  bool done() const { return items_.done(); }
  Result finish() { return sink_.put_line(line_.text(), !leave_open_); }
  // A layout without data fields can never take the values left over.
  Result no_field_for_items() { return finish(); }
  Result next_line() {
    const Result r = sink_.put_line(line_.text(), true);
    line_.reset();
    return r;
  }
  void skip(int32_t n) { line_.skip(n); }
  void column(int32_t) {}  // no meaning on output
  void literal(std::string_view text) { std::copy(text.begin(), text.end(), line_.put(text.size())); }
  void noadvance() { leave_open_ = true; }

  Result fields(const Step& step, size_t& served) {
    const Value& value = items_.item();
    if (step.op == Op::integer) {
      served = integers(step);
      return Result::completed();
    }
    if (step.op == Op::fixed) {
      char* const out = line_.put(columns(step.width));
      if (value.type() == ItemType::real) format_fixed(out, value.real(), step.width, step.decimals);
      else std::fill_n(out, columns(step.width), '*');
    } else {
      write_text(line_, value.type() == ItemType::text ? value.text() : std::string_view(), step.width);
    }
    items_.advance();
    served = 1;
    return Result::completed();
  }

 private:
  // A run of int(w) fields takes runs of integer values a piece at a time.
  size_t integers(const Step& step) {
    const std::span<const int32_t> widths = layout_.widths(step);
    size_t j = 0;
    while (j < widths.size() && !items_.done()) {
      const Value& value = items_.item();
      const bool integer = value.type() == ItemType::integer;
      const size_t n = integer ? std::min(widths.size() - j, items_.left_in_run()) : 1;
      size_t span = 0;
      for (size_t m = 0; m < n; ++m) span += columns(widths[j + m]);
      char* out = line_.put(span);
      std::fill_n(out, span, integer ? ' ' : '*');
      for (size_t m = 0; integer && m < n; ++m) {
        const int32_t width = widths[j + m];
        format_integer_over_blanks(out, value.integer_at(items_.element() + m), width);
        out += columns(width);
      }
      items_.advance(n);
      j += n;
    }
    return j;
  }

  const Layout& layout_;
  ItemCursor<Value> items_;
  LineSink& sink_;
  LineBuilder line_;
  bool leave_open_ = false;
};

}  // namespace

Result encode(const Layout& layout, std::span<const Value> values, LineSink& sink) {
  Writing writing(layout, values, sink);
  return walk_layout(layout, writing);
}

Result encode_free_text(std::string_view text, LineSink& sink) {
  std::string line(1, ' ');
  line += text;
  return sink.put_line(line, true);
}

}  // namespace recordio

#include "recordio/record_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "recordio/fixed_field.h"
#include "recordio/integer_field.h"

namespace recordio {
namespace {

// The line being built: characters go in at a moving position; columns the
// position passed over before a later character become blanks.
class LineBuilder {
 public:
  explicit LineBuilder(std::string& storage) : storage_(storage) {
    if (storage_.size() < 256) storage_.resize(256);
  }

  // Room for `n` characters at the position; the position moves past them.
  char* put(size_t n) {
    const size_t at = position_;
    position_ += n;
    if (storage_.size() < position_) storage_.resize(std::max(position_, 2 * storage_.size()));
    if (length_ < at) std::fill(storage_.data() + length_, storage_.data() + at, ' ');
    length_ = position_;
    return storage_.data() + at;
  }
  void skip(int32_t n) { position_ += n > 0 ? static_cast<size_t>(n) : 0; }
  void reset() { position_ = length_ = 0; }
  std::string_view text() const { return {storage_.data(), length_}; }

 private:
  std::string& storage_;
  size_t position_ = 0;
  size_t length_ = 0;
};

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

void write_fixed_field(const Step& step, const Value& value, size_t k, LineBuilder& line) {
  format_fixed(line.put(static_cast<size_t>(step.a > 0 ? step.a : 0)), value.real_at(k), step.a, step.b);
}

void fill_with_asterisks(const Step& step, LineBuilder& line) {
  const size_t width = static_cast<size_t>(step.a > 0 ? step.a : 0);
  std::fill_n(line.put(width), width, '*');
}


}  // namespace

Result encode(const Layout& layout, std::span<const Value> values, LineSink& sink) {
  static thread_local std::string storage;
  static thread_local std::vector<int32_t> repeats;  // remaining passes of the open groups
  repeats.clear();
  LineBuilder line(storage);
  ItemCursor<Value> items(values);
  const Step* const first = layout.steps().data();
  const Step* const last = first + layout.steps().size();
  bool leave_open = false;
  for (const Step* step = first;;) {
    if (step == last) {
      // A layout without data fields can never take the values left over.
      if (items.done() || !layout.has_data_field()) break;
      if (Result r = sink.put_line(line.text(), true); !r.ok()) return r;
      line.reset();
      repeats.clear();
      step = first + layout.reversion_point();
      continue;
    }
    switch (step->op) {
      case Op::integer: {
        if (items.done()) goto finished;
        if (items.item().type() != ItemType::integer) {
          fill_with_asterisks(*step, line);
          items.advance();
          break;
        }
        // A run of int(w) fields from a run of integers goes in one loop.
        const size_t n = std::min(static_cast<size_t>(step->b), items.left_in_run());
        const size_t width = static_cast<size_t>(step->a > 0 ? step->a : 0);
        char* const out = line.put(n * width);
        for (size_t j = 0; j < n; ++j) format_integer(out + j * width, items.item().integer_at(items.element() + j), step->a);
        items.advance(n);
        step += n;
        continue;
      }
      case Op::fixed:
        if (items.done()) goto finished;
        if (items.item().type() != ItemType::real) fill_with_asterisks(*step, line);
        else write_fixed_field(*step, items.item(), items.element(), line);
        items.advance();
        break;
      case Op::text:
        if (items.done()) goto finished;
        write_text(line, items.item().type() == ItemType::text ? items.item().text() : std::string_view(), step->a);
        items.advance();
        break;
      case Op::skip:
        line.skip(step->a);
        break;
      case Op::literal: {
        const std::string& literal = layout.literal(*step);
        std::copy(literal.begin(), literal.end(), line.put(literal.size()));
        break;
      }
      case Op::newline:
        if (Result r = sink.put_line(line.text(), true); !r.ok()) return r;
        line.reset();
        break;
      case Op::noadvance:
        leave_open = true;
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
      case Op::col:  // no meaning on output
        break;
    }
    ++step;
  }
finished:
  return sink.put_line(line.text(), !leave_open);
}

Result encode_free_text(std::string_view text, LineSink& sink) {
  static thread_local std::string buffer;
  buffer.assign(1, ' ');
  buffer += text;
  return sink.put_line(buffer, true);
}

}  // namespace recordio

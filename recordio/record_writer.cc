#include "recordio/record_writer.h"

#include <string>

#include "recordio/fixed_field.h"
#include "recordio/integer_field.h"

namespace recordio {
namespace {

class LineBuilder {
 public:
  explicit LineBuilder(std::string& line) : line_(line) { line_.clear(); }

  // Starts writing at the position: columns passed over become blanks.
  std::string& at_position() {
    if (line_.size() != position_) line_.resize(position_, ' ');
    return line_;
  }
  void moved_to_end() { position_ = line_.size(); }
  void skip(int32_t n) { position_ += n > 0 ? static_cast<size_t>(n) : 0; }
  void reset() {
    line_.clear();
    position_ = 0;
  }
  const std::string& text() const { return line_; }

 private:
  std::string& line_;
  size_t position_ = 0;
};

void write_field(const Element& e, const Value& value, size_t k, std::string& out) {
  switch (e.op) {
    case Op::integer:
      if (value.type() == ItemType::integer) write_integer(out, value.integer_at(k), e.a);
      else out.append(static_cast<size_t>(e.a > 0 ? e.a : 0), '*');
      break;
    case Op::fixed:
      if (value.type() == ItemType::real) write_fixed(out, value.real_at(k), e.a, e.b);
      else out.append(static_cast<size_t>(e.a > 0 ? e.a : 0), '*');
      break;
    default: {  // text
      const std::string_view item = value.type() == ItemType::text ? value.text() : std::string_view();
      if (e.a < 0) {
        out += item;
      } else {
        const size_t w = static_cast<size_t>(e.a);
        if (w >= item.size()) out.append(w - item.size(), ' ').append(item);
        else out.append(item.substr(0, w));
      }
    }
  }
}

}  // namespace

Result encode(const Layout& layout, std::span<const Value> values, LineSink& sink) {
  static thread_local std::string buffer;
  LineBuilder line(buffer);
  ItemCursor<Value> items(values);
  const std::vector<Element>& elements = layout.elements();
  static thread_local std::vector<int32_t> repeats;  // remaining passes of the open groups
  repeats.clear();
  bool leave_open = false;
  size_t i = 0;
  for (;;) {
    if (i == elements.size()) {
      // A layout without data fields can never take the values left over.
      if (items.done() || !layout.has_data_field()) break;
      if (Result r = sink.put_line(line.text(), true); !r.ok()) return r;
      line.reset();
      repeats.clear();
      i = layout.reversion_point();
      continue;
    }
    const Element& e = elements[i];
    if (e.is_data_field()) {
      if (items.done()) break;
      write_field(e, items.item(), items.element(), line.at_position());
      line.moved_to_end();
      items.advance();
      ++i;
      continue;
    }
    switch (e.op) {
      case Op::skip:
        line.skip(e.a);
        break;
      case Op::literal:
        line.at_position() += e.literal;
        line.moved_to_end();
        break;
      case Op::newline:
        if (Result r = sink.put_line(line.text(), true); !r.ok()) return r;
        line.reset();
        break;
      case Op::noadvance:
        leave_open = true;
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
      default:  // col() has no meaning on output
        break;
    }
    ++i;
  }
  return sink.put_line(line.text(), !leave_open);
}

Result encode_free_text(std::string_view text, LineSink& sink) {
  static thread_local std::string buffer;
  buffer.assign(1, ' ');
  buffer += text;
  return sink.put_line(buffer, true);
}

}  // namespace recordio

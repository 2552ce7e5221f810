#include "recordio/layout.h"

#include <stdexcept>

namespace recordio {
namespace {

// A group of integer fields only is taken as one run while it stays this short.
constexpr size_t kMaxUnrolledFields = 256;

// A group walked at least once whose body is integer fields only reads and
// writes exactly as that many fields in a row.
bool unrolls(const std::vector<Element>& elements, size_t begin) {
  const Element& group = elements[begin];
  const size_t end = static_cast<size_t>(group.partner);
  if (group.count < 1 || end <= begin + 1) return false;
  for (size_t i = begin + 1; i < end; ++i)
    if (elements[i].op != Op::integer) return false;
  return (end - begin - 1) * static_cast<size_t>(group.count) <= kMaxUnrolledFields;
}

}  // namespace

Layout::Layout(std::vector<Element> elements) {
  const size_t reversion_point = pair_groups(elements);
  compile(elements, reversion_point);
}

// Group ends point back at their beginnings and the other way round. Gives
// the reversion point: the last group at the outermost level, or the first
// element.
size_t Layout::pair_groups(std::vector<Element>& elements) {
  size_t reversion_point = 0;
  std::vector<size_t> open;
  for (size_t i = 0; i < elements.size(); ++i) {
    Element& e = elements[i];
    if (e.is_data_field()) has_data_field_ = true;
    if (e.op == Op::group_begin) {
      if (open.empty()) reversion_point = i;
      open.push_back(i);
      // The walk keeps the passes of the open groups on a stack of this size.
      if (open.size() > kMaxGroupDepth) throw std::length_error("layout groups nested too deep");
    } else if (e.op == Op::group_end && !open.empty()) {
      e.partner = static_cast<int32_t>(open.back());
      elements[open.back()].partner = static_cast<int32_t>(i);
      open.pop_back();
    }
  }
  return reversion_point;
}

// One step for the integer elements [from, to), walked `passes` times.
void Layout::add_integer_run(const std::vector<Element>& elements, size_t from, size_t to, int32_t passes) {
  Step step{.op = Op::integer};
  step.first_width = static_cast<uint32_t>(widths_.size());
  for (int32_t pass = 0; pass < passes; ++pass)
    for (size_t i = from; i < to; ++i) widths_.push_back(elements[i].width);
  step.fields = static_cast<uint32_t>(widths_.size()) - step.first_width;
  steps_.push_back(step);
}

void Layout::compile(const std::vector<Element>& elements, size_t reversion_point) {
  std::vector<size_t> open;  // steps of the groups not yet closed
  for (size_t i = 0; i < elements.size();) {
    const Element& e = elements[i];
    if (i == reversion_point) reversion_step_ = steps_.size();
    if (e.op == Op::integer) {
      size_t end = i;
      while (end < elements.size() && elements[end].op == Op::integer) ++end;
      add_integer_run(elements, i, end, 1);
      i = end;
      continue;
    }
    if (e.op == Op::group_begin && unrolls(elements, i)) {
      add_integer_run(elements, i + 1, static_cast<size_t>(e.partner), e.count);
      i = static_cast<size_t>(e.partner) + 1;
      continue;
    }
    Step step{.op = e.op, .width = e.width, .decimals = e.decimals, .column = e.column, .count = e.count};
    if (e.is_data_field()) step.fields = 1;
    if (e.op == Op::literal) {
      step.literal_index = static_cast<uint32_t>(literals_.size());
      literals_.push_back(e.literal);
    }
    if (e.op == Op::group_begin) open.push_back(steps_.size());
    if (e.op == Op::group_end && !open.empty()) {
      step.partner = static_cast<uint32_t>(open.back());
      steps_[open.back()].partner = static_cast<uint32_t>(steps_.size());
      open.pop_back();
    }
    steps_.push_back(step);
    ++i;
  }
}

Piece integer(int32_t width) { return Element{.op = Op::integer, .width = width}; }
Piece fixed(int32_t width, int32_t decimals) { return Element{.op = Op::fixed, .width = width, .decimals = decimals}; }
Piece text() { return Element{.op = Op::text, .width = -1}; }
Piece text(int32_t width) { return Element{.op = Op::text, .width = width}; }
Piece skip(int32_t n) { return Element{.op = Op::skip, .width = n}; }
Piece col(int32_t column) { return Element{.op = Op::col, .column = column}; }
Piece lit(std::string_view literal) { return Piece(literal); }

Piece concat(std::initializer_list<Piece> pieces) {
  Piece all;
  for (const Piece& p : pieces) all.elements.insert(all.elements.end(), p.elements.begin(), p.elements.end());
  return all;
}

Piece repeat(int32_t count, const Piece& field) {
  Piece all;
  for (int32_t k = 0; k < count; ++k)
    all.elements.insert(all.elements.end(), field.elements.begin(), field.elements.end());
  return all;
}

Piece group_of(int32_t count, std::initializer_list<Piece> pieces) {
  Piece all;
  all.elements.push_back(Element{.op = Op::group_begin, .count = count});
  for (const Piece& p : pieces) all.elements.insert(all.elements.end(), p.elements.begin(), p.elements.end());
  all.elements.push_back(Element{.op = Op::group_end});
  return all;
}

}  // namespace recordio

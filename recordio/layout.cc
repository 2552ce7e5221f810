#include "recordio/layout.h"

namespace recordio {

Layout::Layout(std::vector<Element> elements) : elements_(std::move(elements)) {
  // Group ends point back at their beginnings and the other way round; the
  // last group at the outermost level is the reversion point.
  std::vector<size_t> open;
  for (size_t i = 0; i < elements_.size(); ++i) {
    Element& e = elements_[i];
    if (e.is_data_field()) has_data_field_ = true;
    if (e.op == Op::group_begin) {
      if (open.empty()) reversion_point_ = i;
      open.push_back(i);
    } else if (e.op == Op::group_end && !open.empty()) {
      e.b = static_cast<int32_t>(open.back());
      elements_[open.back()].b = static_cast<int32_t>(i);
      open.pop_back();
    }
  }
  steps_.reserve(elements_.size());
  for (const Element& e : elements_) {
    if (e.op == Op::literal) {
      steps_.push_back({e.op, static_cast<int32_t>(literals_.size()), 0});
      literals_.push_back(e.literal);
    } else {
      steps_.push_back({e.op, e.a, e.b});
    }
  }
  for (size_t k = steps_.size(); k-- > 0;) {
    Step& step = steps_[k];
    if (step.op != Op::integer) continue;
    const bool continued = k + 1 < steps_.size() && steps_[k + 1].op == Op::integer && steps_[k + 1].a == step.a;
    step.b = continued ? steps_[k + 1].b + 1 : 1;
  }
}

Piece integer(int32_t width) { return Element{Op::integer, width}; }
Piece fixed(int32_t width, int32_t decimals) { return Element{Op::fixed, width, decimals}; }
Piece text() { return Element{Op::text, -1}; }
Piece text(int32_t width) { return Element{Op::text, width}; }
Piece skip(int32_t n) { return Element{Op::skip, n}; }
Piece col(int32_t column) { return Element{Op::col, column}; }
Piece lit(std::string_view literal) { return Piece(literal); }

Piece concat(std::initializer_list<Piece> pieces) {
  Piece all;
  for (const Piece& p : pieces)
    all.elements.insert(all.elements.end(), p.elements.begin(), p.elements.end());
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
  all.elements.push_back(Element{Op::group_begin, count});
  for (const Piece& p : pieces)
    all.elements.insert(all.elements.end(), p.elements.begin(), p.elements.end());
  all.elements.push_back(Element{Op::group_end});
  return all;
}

}  // namespace recordio

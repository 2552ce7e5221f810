#pragma once
// Record layouts: ordered lists of fields, literals and positioning steps that
// describe one or more lines. They are written in code the way they read on
// paper:
//
//   layout(text(8), col(9), integer(4), repeat(10, integer(6)))
//   layout(newline, skip(13), "Enter file name :  ", noadvance)
//   layout(text(6), integer(4), group(10, integer(4), integer(3)))
//
// `repeat(k, field)` is k fields in a row; `group(k, ...)` is a repeat group,
// which also serves as the reversion point when the items outlast the layout.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace recordio {

enum class Op : uint8_t {
  integer,      // int(w): a = w
  fixed,        // fixed(w.d): a = w, b = d
  text,         // text (a = -1) or text(w) (a = w)
  skip,         // skip(n): a = n
  col,          // col(c): a = c
  newline,
  noadvance,
  literal,      // literal text
  group_begin,  // a = repeat count, b = index of the matching group_end
  group_end,    // b = index of the matching group_begin
};

struct Element {
  Element(Op op, int32_t a = 0, int32_t b = 0, std::string literal = {})
      : op(op), a(a), b(b), literal(std::move(literal)) {}

  Op op;
  int32_t a;
  int32_t b;
  std::string literal;

  bool is_data_field() const { return op == Op::integer || op == Op::fixed || op == Op::text; }
};

// A run of elements, the building block of the notation.
struct Piece {
  std::vector<Element> elements;
  Piece() = default;
  Piece(Element e) { elements.push_back(std::move(e)); }
  Piece(const char* literal) : Piece(std::string_view(literal)) {}
  Piece(std::string_view literal) { elements.push_back({Op::literal, 0, 0, std::string(literal)}); }
};

// An element as the walk takes it: literals stand apart, so that a step is
// small. A literal's step holds its index in literals() in `a`; an integer
// step holds in `b` how many int(w) steps of its width follow in a row,
// itself included, so that such runs can be taken in one go.
struct Step {
  Op op;
  int32_t a;
  int32_t b;

  bool is_data_field() const { return op == Op::integer || op == Op::fixed || op == Op::text; }
};

class Layout {
 public:
  Layout() = default;
  explicit Layout(std::vector<Element> elements);

  const std::vector<Element>& elements() const { return elements_; }
  const std::vector<Step>& steps() const { return steps_; }
  const std::string& literal(const Step& step) const { return literals_[static_cast<size_t>(step.a)]; }
  // Where the walk goes on when items are left at the end of the layout.
  size_t reversion_point() const { return reversion_point_; }
  bool has_data_field() const { return has_data_field_; }

 private:
  std::vector<Element> elements_;
  std::vector<Step> steps_;
  std::vector<std::string> literals_;
  size_t reversion_point_ = 0;
  bool has_data_field_ = false;
};

Piece integer(int32_t width);
Piece fixed(int32_t width, int32_t decimals);
Piece text();
Piece text(int32_t width);
Piece skip(int32_t n);
Piece col(int32_t column);
Piece lit(std::string_view literal);
inline const Piece newline{Element{Op::newline}};
inline const Piece noadvance{Element{Op::noadvance}};

Piece concat(std::initializer_list<Piece> pieces);
Piece repeat(int32_t count, const Piece& field);
Piece group_of(int32_t count, std::initializer_list<Piece> pieces);

template <typename... Pieces>
Piece group(int32_t count, const Pieces&... pieces) {
  return group_of(count, {Piece(pieces)...});
}

template <typename... Pieces>
Layout layout(const Pieces&... pieces) {
  return Layout(concat({Piece(pieces)...}).elements);
}

}  // namespace recordio

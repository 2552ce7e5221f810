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
//
// A layout is compiled once into a plan of steps that the walk takes (see
// layout_walk.h): integer fields in a row, and groups of integer fields only,
// become one step that serves the whole run.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace recordio {

enum class Op : uint8_t {
  integer,  // int(w)
  fixed,    // fixed(w.d)
  text,     // text, or text(w)
  skip,     // skip(n)
  col,      // col(c)
  newline,
  noadvance,
  literal,      // a literal text
  group_begin,  // k×( ...
  group_end,    // ... )
};

inline bool is_data_field(Op op) { return op == Op::integer || op == Op::fixed || op == Op::text; }

// One element of the notation, as written.
struct Element {
  Op op;
  int32_t width = 0;         // int(w), fixed(w.d), text(w) (-1 for text: as long as its item), skip(n)
  int32_t decimals = 0;      // fixed(w.d)
  int32_t column = 0;        // col(c)
  int32_t count = 0;         // group_begin: how many times the group is walked
  int32_t partner = 0;       // group_begin and group_end: the index of the other
  std::string literal = {};  // literal

  bool is_data_field() const { return recordio::is_data_field(op); }
};

// A run of elements, the building block of the notation.
struct Piece {
  std::vector<Element> elements;
  Piece() = default;
  Piece(Element e) { elements.push_back(std::move(e)); }
  Piece(const char* literal) : Piece(std::string_view(literal)) {}
  Piece(std::string_view literal) { elements.push_back(Element{.op = Op::literal, .literal = std::string(literal)}); }
};

// One step of the compiled plan. An integer step is a run of int(w) fields,
// one or many, whose widths stand in Layout::widths(); the other data steps
// are one field each.
struct Step {
  Op op;
  int32_t width = 0;           // fixed(w.d), text(w) (-1: as long as its item), skip(n)
  int32_t decimals = 0;        // fixed(w.d)
  int32_t column = 0;          // col(c)
  int32_t count = 0;           // group_begin: how many times the group is walked
  uint32_t partner = 0;        // group_begin and group_end: the step index of the other
  uint32_t fields = 0;         // data steps: how many fields the step serves
  uint32_t first_width = 0;    // integer: where its widths begin in Layout::widths()
  uint32_t literal_index = 0;  // literal: its text in Layout::literal()
};

// Groups may nest this deep; layout texts stop well before.
inline constexpr size_t kMaxGroupDepth = 64;

class Layout {
 public:
  Layout() = default;
  explicit Layout(std::vector<Element> elements);

  bool has_data_field() const { return has_data_field_; }

  // The compiled plan.
  std::span<const Step> steps() const { return steps_; }
  // The step where the walk goes on when items are left at the end of the
  // layout: that of the last group at the outermost level, or the first.
  size_t reversion_step() const { return reversion_step_; }
  std::string_view literal(const Step& step) const { return literals_[step.literal_index]; }
  std::span<const int32_t> widths(const Step& step) const {
    return std::span(widths_).subspan(step.first_width, step.fields);
  }

 private:
  // The notation is only needed while the plan is compiled from it.
  size_t pair_groups(std::vector<Element>& elements);
  void compile(const std::vector<Element>& elements, size_t reversion_point);
  void add_integer_run(const std::vector<Element>& elements, size_t from, size_t to, int32_t passes);

  bool has_data_field_ = false;
  std::vector<Step> steps_;
  std::vector<std::string> literals_;
  std::vector<int32_t> widths_;
  size_t reversion_step_ = 0;
};

Piece integer(int32_t width);
Piece fixed(int32_t width, int32_t decimals);
Piece text();
Piece text(int32_t width);
Piece skip(int32_t n);
Piece col(int32_t column);
Piece lit(std::string_view literal);
inline const Piece newline{Element{.op = Op::newline}};
inline const Piece noadvance{Element{.op = Op::noadvance}};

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

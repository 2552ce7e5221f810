#pragma once
// The one walk over a layout's plan, for reading and for writing alike. The
// walk owns groups, their repeats and the reversion point; the direction
// owns the line, the items and what a field means:
//
//   static constexpr bool kStopsAtLastItem;  // input stops at once after the last item
//   bool done() const;                       // no item is left
//   Result fields(const Step&, size_t& served);  // serves a data step's fields
//   Result next_line();                      // newline, or the layout ended with items left
//   Result finish();                         // the end of the statement
//   Result no_field_for_items();             // items left, but the layout has no data field
//   void skip(int32_t n), column(int32_t c), literal(std::string_view), noadvance();

#include <array>
#include <cstddef>
#include <cstdint>

#include "recordio/layout.h"
#include "recordio/statement_outcome.h"

namespace recordio {

template <typename Direction>
Result walk_layout(const Layout& layout, Direction& direction) {
  const std::span<const Step> steps = layout.steps();
  std::array<int32_t, kMaxGroupDepth> passes_left;  // of the open groups, innermost last
  size_t open = 0;
  if (Direction::kStopsAtLastItem && direction.done()) return direction.finish();
  for (size_t k = 0;;) {
    if (k == steps.size()) {
      if (direction.done()) return direction.finish();
      if (!layout.has_data_field()) return direction.no_field_for_items();
      if (Result r = direction.next_line(); !r.ok()) return r;
      open = 0;
      k = layout.reversion_step();
      continue;
    }
    const Step& step = steps[k];
    switch (step.op) {
      case Op::integer:
      case Op::fixed:
      case Op::text: {
        if (direction.done()) return direction.finish();
        size_t served = 0;
        if (Result r = direction.fields(step, served); !r.ok()) return r;
        // Items that end inside a run end the walk too: a field comes next.
        if (direction.done() && (Direction::kStopsAtLastItem || served < step.fields)) return direction.finish();
        break;
      }
      case Op::skip:
        direction.skip(step.width);
        break;
      case Op::col:
        direction.column(step.column);
        break;
      case Op::literal:
        direction.literal(layout.literal(step));
        break;
      case Op::newline:
        if (Result r = direction.next_line(); !r.ok()) return r;
        break;
      case Op::noadvance:
        direction.noadvance();
        break;
      case Op::group_begin:
        if (step.count <= 0) {
          k = step.partner + 1;
          continue;
        }
        passes_left[open++] = step.count;
        break;
      case Op::group_end:
        if (open > 0 && --passes_left[open - 1] > 0) {
          k = step.partner + 1;
          continue;
        }
        if (open > 0) --open;
        break;
    }
    ++k;
  }
}

}  // namespace recordio

// Fuzz entry for run-time layouts: the first line of the input is a layout
// text, the second a count of values (decimal digits, at most 5000), the rest
// the value lines read with that layout.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/layout_text.h"
#include "recordio/record_reader.h"
#include "support/string_channel.h"

namespace {

std::string_view take_line(std::string_view& input) {
  const size_t end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return line;
}

void check(bool condition) {
  if (!condition) std::abort();
}

// The parsed layout must be one the walk can take safely: fields and steps
// within their bounds, groups paired both ways.
void check_shape(const recordio::Layout& layout) {
  using recordio::Op;
  const auto steps = layout.steps();
  std::vector<size_t> open;
  for (size_t i = 0; i < steps.size(); ++i) {
    const recordio::Step& e = steps[i];
    switch (e.op) {
      case Op::fixed:
        check(e.width >= 1 && e.width <= 1000000 && e.decimals >= 0 && e.decimals <= 1000000 && e.fields == 1);
        break;
      case Op::skip:
        check(e.width >= 1 && e.width <= 1000000);
        break;
      case Op::col:
        check(e.column >= 1 && e.column <= 1000000);
        break;
      case Op::newline:
        break;
      case Op::group_begin:
        check(e.count >= 1 && e.count <= 5000);
        open.push_back(i);
        break;
      case Op::group_end:
        check(!open.empty() && e.partner == open.back() && steps[open.back()].partner == i);
        open.pop_back();
        break;
      default:
        check(false);  // nothing else can come from a layout text
    }
  }
  check(open.empty());
  check(layout.reversion_step() == 0 || steps[layout.reversion_step()].op == Op::group_begin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view text = take_line(input);
  const std::string_view count_text = take_line(input);
  size_t count = 0;
  for (char c : count_text) {
    if (c < '0' || c > '9') break;
    count = std::min<size_t>(count * 10 + static_cast<size_t>(c - '0'), 5000);
  }

  // The program only ever hands over 8 characters; both must be safe.
  recordio::parse_layout_text(text.substr(0, 8));
  const std::optional<recordio::Layout> layout = recordio::parse_layout_text(text);
  if (!layout) return 0;
  check_shape(*layout);

  constexpr float kUntouched = -12345.0f;
  std::vector<float> values(count + 1, kUntouched);  // one guard element past the targets
  std::string unused;
  testing_support::StringChannel lines(std::string(input), unused);
  const recordio::Target targets[] = {recordio::Target::reals(std::span<float>(values).first(count))};
  const recordio::Result r = recordio::decode(*layout, targets, lines);
  check(values[count] == kUntouched);
  if (r.ok() && count > 0) check(layout->has_data_field());
  return 0;
}

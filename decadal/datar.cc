#include "decadal/datar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decadal/series_slot.h"
#include "recordio/fixed_text.h"
#include "recordio/layout_text.h"
#include "recordio/record_reader.h"

namespace decadal {
namespace {

using recordio::Layout;
using recordio::Outcome;
using recordio::Target;

constexpr size_t kBufferLength = 80;
constexpr std::string_view kKeepTitle = "n  ";
constexpr std::string_view kErrorReading = ">> sbr datar:  error reading data";
constexpr std::string_view kUnexpectedEnd = ">> sbr datar:  unexpected end reading data";

// A "#" line with no header after it would otherwise take the rest of the
// file with it unseen.
std::string no_header_message(uint64_t lines_skipped) {
  return ">> sbr datar:  no header line before the end of the file, " + std::to_string(lines_skipped) +
         " lines skipped";
}

const Layout& whole_line_layout() {
  static const Layout whole = recordio::layout(recordio::text());
  return whole;
}

const Layout& header_layout() {
  using namespace recordio;
  static const Layout header = layout(skip(2), integer(8), skip(2), integer(8), col(23), text(8));
  return header;
}

// What the lines before the values give besides the count and the first
// year: the layout text, and the title, kept whole apart from the caller's
// buffer, since the stop for an oversized count names the series by its first
// 8 characters. Until a line replaces it, the title is the line the caller
// handed over.
struct BlockHead {
  recordio::FixedText<8> title;
  recordio::FixedText<8> layout_text;
};

// Reads lines up to the header: one whose count and year convert and whose
// columns 23-30 hold a layout in parentheses. Every line that does not begin
// with "n  " is copied into `line`. False when the channel ends first.
template <typename AtFirstLine>
bool find_header(recordio::Channels& channels, int32_t channel, std::span<char> line, int32_t& nval, int32_t& fyom,
                 BlockHead& head, uint64_t& lines_read, const AtFirstLine& at_first_line) {
  std::array<char, kBufferLength> buffer;
  for (;;) {
    if (channels.read(channel, whole_line_layout(), {buffer}, recordio::kEndBranch) != Outcome::completed) return false;
    if (++lines_read == 1) at_first_line();
    const std::string_view taken(buffer.data(), buffer.size());
    if (!taken.starts_with(kKeepTitle)) {
      std::copy_n(buffer.begin(), line.size(), line.begin());
      recordio::assign_text(head.title, taken.substr(0, 8));
    }
    // A line whose count or year does not convert is no header; `nval` and
    // `fyom` keep what the decode gave them until a later line replaces them.
    if (!recordio::decode_line(header_layout(), {nval, fyom, head.layout_text}, taken).ok()) continue;
    const std::string_view text = recordio::view(head.layout_text);
    if (text.find('(') != std::string_view::npos && text.find(')') != std::string_view::npos) return true;
  }
}

// Reads the block's `nval` values by its layout text, or, with none to read,
// takes the block's one value line all the same.
BlockRead read_values(FindingReporter& reporter, recordio::Channels& channels, int32_t channel, int32_t nval,
                      std::span<float> values, const BlockHead& head) {
  const std::string_view series = recordio::trimmed(head.title);
  const auto show = [&](std::string_view message) { reporter.say(finding::block_unreadable, series, message); };
  // A layout that cannot be interpreted, or one without a real field given
  // values to read, fails before any value line is read.
  const std::optional<Layout> values_layout = recordio::parse_layout_text(recordio::view(head.layout_text));
  if (!values_layout || (nval >= 1 && !values_layout->has_data_field())) {
    show(kErrorReading);
    return BlockRead::broken;
  }
  Outcome outcome;
  if (nval <= 0) {
    std::string_view ignored;
    outcome = channels.read_line(channel, ignored, recordio::kEndBranch);
  } else {
    const size_t count = std::min(static_cast<size_t>(nval), values.size());
    outcome = channels.read(channel, *values_layout, {Target::reals(values.first(count))},
                            recordio::kEndAndConversionBranches);
  }
  if (outcome == Outcome::failure) show(kErrorReading);
  if (outcome == Outcome::end_of_file) show(kUnexpectedEnd);
  return outcome == Outcome::completed ? BlockRead::complete : BlockRead::broken;
}

}  // namespace

BlockRead datar(recordio::Channels& channels, std::span<char> line, int32_t& nval, std::span<float> values,
                int32_t& fyom, int32_t channel, int32_t linelength) {
  FindingReporter reporter(channels);
  reporter.read_from(channel);
  return datar(reporter, channels, line, nval, values, fyom, channel, linelength);
}

BlockRead datar(FindingReporter& reporter, recordio::Channels& channels, std::span<char> line, int32_t& nval,
                std::span<float> values, int32_t& fyom, int32_t channel, int32_t linelength) {
  // The part of the caller's buffer that lines are copied into.
  const size_t k = std::min(static_cast<size_t>(std::clamp(linelength, 0, 80)), line.size());
  BlockHead head;
  recordio::assign_text(head.title, std::string_view(line.data(), std::min<size_t>(line.size(), 8)));
  uint64_t lines_read = 0;
  uint64_t title_line = 0;  // the line of the file that opened the block
  const auto at_title = [&] { title_line = reporter.line(); };
  const recordio::FixedText<8> opening = head.title;
  if (!find_header(channels, channel, line.first(k), nval, fyom, head, lines_read, at_title)) {
    // The first line read is the one with "#" that opened the block.
    reporter.say(finding::no_block_header, recordio::trimmed(opening),
                 no_header_message(lines_read > 0 ? lines_read - 1 : 0), title_line);
    nval = kEndSignal;
    return BlockRead::no_header;
  }
  const std::string_view series = recordio::trimmed(head.title);
  if (nval > kValueCapacity) reporter.stop(finding::too_many_values, series, over_capacity_text("datar", series));
  return read_values(reporter, channels, channel, nval, values, head);
}

}  // namespace decadal

#include "recordio/line_splitter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace recordio {
namespace {

bool ends_or_changes_line(char c) { return c == '\n' || c == '\r' || c == '\t'; }

// The first line feed, carriage return or tab in [p, end), or `end`. Where
// the processor has SSE2, sixteen bytes are compared with the three at once.
// Elsewhere, and for what is left, eight bytes are looked at in one go: every
// byte below 14 (the three among them) gets its high bit set, and only those
// bytes are looked at one by one.
const char* find_line_break(const char* p, const char* const end) {
#if defined(__SSE2__)
  const __m128i line_feeds = _mm_set1_epi8('\n');
  const __m128i returns = _mm_set1_epi8('\r');
  const __m128i tabs = _mm_set1_epi8('\t');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, line_feeds), _mm_cmpeq_epi8(bytes, returns)),
                                        _mm_cmpeq_epi8(bytes, tabs));
    if (const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(breaks)); found != 0)
      return p + std::countr_zero(found);
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    for (; end - p >= 8; p += 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      for (uint64_t low = (word - kOnes * 14) & ~word & kHigh; low != 0; low &= low - 1) {
        const char* const at = p + std::countr_zero(low) / 8;
        if (ends_or_changes_line(*at)) return at;
      }
    }
  }
  while (p < end && !ends_or_changes_line(*p)) ++p;
  return p;
}

}  // namespace

bool LineSplitter::fill() {
  if (begin_ < end_) return true;
  if (exhausted_) return false;
  begin_ = 0;
  end_ = bytes_.read(buffer_.data(), buffer_.size(), error_);
  if (end_ == 0) exhausted_ = true;
  return end_ > 0;
}

void LineSplitter::drop_byte_order_mark() {
  at_start_ = false;
  // Gather three bytes (a tiny first read may split the mark).
  while (end_ - begin_ < 3 && !exhausted_) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    const size_t got = bytes_.read(buffer_.data() + end_, buffer_.size() - end_, error_);
    if (got == 0) exhausted_ = true;
    end_ += got;
  }
  if (end_ - begin_ >= 3 && std::memcmp(buffer_.data() + begin_, "\xEF\xBB\xBF", 3) == 0) {
    begin_ += 3;
    facts_.byte_order_mark = true;
  }
}

void LineSplitter::keep(const char* bytes, size_t n) {
  if (line_.size() < kMaxLineKept) line_.append(bytes, std::min(n, kMaxLineKept - line_.size()));
}

void LineSplitter::begin_line() {
  ++facts_.number;
  facts_.end = LineEnd::none;
  if (facts_.tab) facts_.tab_columns.reset();
  facts_.tab = false;
  facts_.byte_order_mark = false;
  if (at_start_) drop_byte_order_mark();
  line_.clear();
  have_line_ = false;
}

// A tab stands for blanks to the next column after a multiple of 8; where it
// stood is kept, since the blanks alone cannot tell a tab from typed blanks.
void LineSplitter::expand_tab() {
  facts_.tab = true;
  if (line_.size() < kTabColumnsSeen) facts_.tab_columns.set(line_.size());
  if (line_.size() < kMaxLineKept) line_.append(8 - line_.size() % 8, ' ');
}

Result LineSplitter::next_line(std::string_view& line) {
  if (replay_) {
    replay_ = false;
    line = last_;
    return Result::completed();
  }
  begin_line();
  bool any = false;       // a line has begun, even if it stays empty
  bool gathered = false;  // the line is put together in line_
  bool dropped_return = false;
  while (fill()) {
    any = true;
    const char* const data = buffer_.data();
    const char* const stop = find_line_break(data + begin_, data + end_);
    const size_t k = static_cast<size_t>(stop - data);
    const bool line_feed = k < end_ && *stop == '\n';
    const bool cr_lf = k + 1 < end_ && *stop == '\r' && stop[1] == '\n';
    if (!gathered && (line_feed || cr_lf)) {
      last_ = std::string_view(data + begin_, k - begin_);
      begin_ = k + (line_feed ? 1 : 2);
      facts_.end = line_feed ? LineEnd::line_feed : LineEnd::return_line_feed;
      have_line_ = true;
      line = last_;
      return Result::completed();
    }
    gathered = true;
    keep(data + begin_, k - begin_);
    begin_ = k;
    if (k == end_) continue;
    const char c = data[begin_++];
    if (c == '\n') {
      facts_.end = dropped_return ? LineEnd::return_line_feed : LineEnd::line_feed;
      break;
    }
    if (c == '\t') {
      expand_tab();
      continue;
    }
    // A carriage return ends the line unless another one or a line feed follows.
    facts_.end = LineEnd::lone_return;
    if (!fill()) break;
    if (buffer_[begin_] != '\r' && buffer_[begin_] != '\n') break;
    dropped_return = true;
  }
  if (!error_.empty()) return Result::failure(error_, FailureKind::system);
  if (!any) {
    --facts_.number;  // no line
    return Result::end_of_file();
  }
  have_line_ = true;
  last_ = line_;
  line = last_;
  return Result::completed();
}

}  // namespace recordio

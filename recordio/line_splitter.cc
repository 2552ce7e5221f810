#include "recordio/line_splitter.h"

#include <algorithm>
#include <cstring>

namespace recordio {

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
  if (end_ - begin_ >= 3 && std::memcmp(buffer_.data() + begin_, "\xEF\xBB\xBF", 3) == 0) begin_ += 3;
}

void LineSplitter::keep(const char* bytes, size_t n) {
  if (line_.size() < kMaxLineKept) line_.append(bytes, std::min(n, kMaxLineKept - line_.size()));
}

Result LineSplitter::next_line(std::string_view& line) {
  if (replay_) {
    replay_ = false;
    line = line_;
    return Result::completed();
  }
  if (at_start_) drop_byte_order_mark();
  line_.clear();
  have_line_ = false;
  bool any = false;  // a line has begun, even if it stays empty
  while (fill()) {
    any = true;
    // The run of ordinary bytes up to the next line feed, carriage return or tab.
    const char* const data = buffer_.data();
    const char* stop = static_cast<const char*>(std::memchr(data + begin_, '\n', end_ - begin_));
    if (stop == nullptr) stop = data + end_;
    for (const char special : {'\r', '\t'}) {
      if (const void* found = std::memchr(data + begin_, special, static_cast<size_t>(stop - (data + begin_))))
        stop = static_cast<const char*>(found);
    }
    const size_t k = static_cast<size_t>(stop - data);
    keep(data + begin_, k - begin_);
    begin_ = k;
    if (k == end_) continue;
    const char c = data[begin_++];
    if (c == '\n') break;
    if (c == '\t') {
      if (line_.size() < kMaxLineKept) line_.append(8 - line_.size() % 8, ' ');
      continue;
    }
    // A carriage return ends the line unless another one or a line feed follows.
    if (!fill()) break;
    if (buffer_[begin_] != '\r' && buffer_[begin_] != '\n') break;
  }
  if (!error_.empty()) return Result::failure(error_, FailureKind::system);
  if (!any) return Result::end_of_file();
  have_line_ = true;
  line = line_;
  return Result::completed();
}

}  // namespace recordio

#pragma once
// How the reader and datar say what they find: a message on the console, as
// always, and each finding to the listener when one is lent. Without one,
// what the reader decides in silence costs it one test per line.

#include <cstdint>
#include <string_view>

#include "decadal/read_findings.h"
#include "recordio/channels.h"

namespace decadal {

class FindingReporter {
 public:
  explicit FindingReporter(recordio::Channels& channels) : channels_(channels) {}

  void listen(ReadListener* listener) { listener_ = listener; }
  bool listening() const { return listener_ != nullptr; }
  // The channel whose lines the findings stand on.
  void read_from(int32_t channel) { channel_ = channel; }
  // What was seen of the line read last, null where the channel does not say.
  const recordio::LineFacts* facts() const { return channels_.line_facts(channel_); }
  // The line of the file read last, from 1; 0 where the channel does not say.
  uint64_t line() const;

  // Shows `message` on the console and tells the listener of it.
  void say(const FindingKind& kind, std::string_view series, std::string_view message, uint64_t line);
  void say(const FindingKind& kind, std::string_view series, std::string_view message) {
    say(kind, series, message, line());
  }
  // Tells the listener only: the reader decides this without a word.
  void note(const FindingKind& kind, std::string_view series, std::string_view message, uint64_t line) {
    if (listener_ != nullptr) listener_->found({kind, line, series, message});
  }
  // Ends the run with the stop `text`, the listener told first.
  [[noreturn]] void stop(const FindingKind& kind, std::string_view series, std::string_view text);

 private:
  recordio::Channels& channels_;
  ReadListener* listener_ = nullptr;
  int32_t channel_ = 0;
};

}  // namespace decadal

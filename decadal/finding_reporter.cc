/*
 * Sends findings to the console and to a lent listener, and stamps one that ends the run with the
 * number of the line read last.
 */
#include "decadal/finding_reporter.h"

namespace decadal {

uint64_t FindingReporter::line() const {
  const recordio::LineFacts* seen = facts();
  return seen != nullptr ? seen->number : 0;
}

void FindingReporter::say(const FindingKind& kind, std::string_view series, std::string_view message, uint64_t line) {
  static const recordio::Layout kMessage = recordio::layout(recordio::text());
  channels_.write(recordio::kConsole, kMessage, {message});
  note(kind, series, message, line);
}

// `channels_.stop` does not return, so the note has to come before it.
void FindingReporter::stop(const FindingKind& kind, std::string_view series, std::string_view text) {
  note(kind, series, text, line());
  channels_.stop(text);
}

}  // namespace decadal

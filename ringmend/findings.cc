/*
 * Defines the two kinds of finding that a check adds to the reader's, and turns a finding into the
 * library's own form. The sort of a kind becomes a plain yes or no in finding_of, which sort_word
 * can put back into a word.
 */
#include "ringmend/findings.h"

#include <string>
#include <vector>

namespace ringmend {

namespace check_finding {

// clang-format off
const decadal::FindingKind unreadable{"unreadable", decadal::FindingSort::changes_reading,
    "the file cannot be read (missing, a folder, refused, or a read that fails): nothing of it is read"};
const decadal::FindingKind no_series{"no-series", decadal::FindingSort::changes_reading,
    "the file was read to its end and holds no series: nothing is read"};
// clang-format on

}  // namespace check_finding

std::span<const decadal::FindingKind* const> check_finding_kinds() {
  // Built on the first call and kept for the rest of the run, so the span returned stays good
  // after the call.
  static const std::vector<const decadal::FindingKind*> kinds = [] {
    const std::span<const decadal::FindingKind* const> reader = decadal::finding_kinds();
    std::vector<const decadal::FindingKind*> all(reader.begin(), reader.end());
    all.push_back(&check_finding::unreadable);
    all.push_back(&check_finding::no_series);
    return all;
  }();
  return kinds;
}

std::string_view sort_word(bool changes_reading) { return changes_reading ? "changes-reading" : "note"; }

Finding finding_of(const decadal::FindingKind& kind, uint64_t line, std::string_view series, std::string_view message) {
  return {std::string(kind.name), kind.sort == decadal::FindingSort::changes_reading, line, std::string(series),
          std::string(message)};
}

}  // namespace ringmend

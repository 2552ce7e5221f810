#pragma once
// The findings of a reading as the library gives them, kept past the
// reader's call, and the two a check adds of its own: a file that cannot be
// read, and one without series.

#include <span>
#include <string_view>
#include <vector>

#include "decadal/read_findings.h"
#include "ringmend/ringmend.h"

namespace ringmend {

namespace check_finding {
extern const decadal::FindingKind unreadable;
extern const decadal::FindingKind no_series;
}  // namespace check_finding

// Every kind a check can find: the reader's, then the check's own.
std::span<const decadal::FindingKind* const> check_finding_kinds();

Finding finding_of(const decadal::FindingKind& kind, uint64_t line, std::string_view series, std::string_view message);

// Keeps every finding the reader tells, in order.
class KeptFindings : public decadal::ReadListener {
 public:
  void found(const decadal::Finding& finding) override {
    kept.push_back(finding_of(finding.kind, finding.line, finding.series, finding.message));
  }
  std::vector<Finding> kept;
};

}  // namespace ringmend

#pragma once
// The findings of a check: the reader's kinds and two of the check's own (a
// file that cannot be read, a file without series), each finding kept past
// the reader's call, and the texts they are shown in: a line of standard
// output, a row of the table, and the table of kinds for the help.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decadal/read_findings.h"

namespace driver {

namespace check_finding {
extern const decadal::FindingKind unreadable;
extern const decadal::FindingKind no_series;
}  // namespace check_finding

// Every kind a check can find: the reader's, then the check's own.
std::span<const decadal::FindingKind* const> check_finding_kinds();

struct CheckedFinding {
  const decadal::FindingKind* kind = nullptr;
  uint64_t line = 0;    // from 1; 0 for none
  std::string series;   // trimmed; empty when no series is concerned
  std::string message;
};

// Keeps every finding the reader tells, in order.
class KeptFindings : public decadal::ReadListener {
 public:
  void found(const decadal::Finding& finding) override {
    kept.push_back({&finding.kind, finding.line, std::string(finding.series), std::string(finding.message)});
  }
  std::vector<CheckedFinding> kept;
};

// "changes-reading" or "note".
std::string_view sort_word(decadal::FindingSort sort);

// "FILE:LINE: series ID: NAME: message", LINE and the series left out where
// there are none, with its line end.
std::string finding_line(std::string_view file, const CheckedFinding& finding);

// The table's header and one row of it: file, line, series, name, sort,
// message, each ended by a line feed. A tab or a line end inside a field is
// written as a blank, so that every row has its six fields.
std::string table_header();
std::string table_row(std::string_view file, const CheckedFinding& finding);

// The kinds as the help shows them: a name, its sort, and its meaning
// folded to the width of a console.
std::string kinds_help();

}  // namespace driver

// What the series of a file came to, counted: the report's line of totals
// and the summary of the file.
#include "driver/against_master/report_parts.h"

#include <string>

#include "dating/placement.h"

namespace driver {

namespace {

using dating::Verdict;

Outcome outcome_of_verdict(Verdict verdict) {
  switch (verdict) {
    case Verdict::dated:
      return Outcome::dated;
    case Verdict::ambiguous:
      return Outcome::ambiguous;
    case Verdict::no_match:
      return Outcome::no_match;
    case Verdict::too_short:
      break;
  }
  return Outcome::too_short;
}

Outcome outcome_of(const dating::SeriesDating& s) {
  if (s.misreading == Misreading::tabs) return Outcome::tabs;
  if (s.misreading == Misreading::out_of_sequence) return Outcome::out_of_sequence;
  if (s.mended()) return Outcome::mended;
  if (s.said_near_an_end() || s.kept_at_own_years()) return Outcome::kept;
  return outcome_of_verdict(s.placement.verdict);
}

}  // namespace

OutcomeCounts::OutcomeCounts(std::span<const dating::SeriesDating> series) : series_(series.size()) {
  for (const dating::SeriesDating& s : series) ++counts_[static_cast<size_t>(outcome_of(s))];
}

std::string totals_line(const OutcomeCounts& counts) {
  std::string line = std::to_string(counts.series()) + " series:";
  const char* separator = " ";
  for (Verdict v : {Verdict::dated, Verdict::ambiguous, Verdict::no_match, Verdict::too_short}) {
    line += separator + std::to_string(counts.of(outcome_of_verdict(v))) + " " + std::string(verdict_words(v));
    separator = ", ";
  }
  if (const int32_t mended = counts.of(Outcome::mended)) line += ", " + std::to_string(mended) + " to mend";
  if (const int32_t kept = counts.of(Outcome::kept)) line += ", " + std::to_string(kept) + " kept at their own years";
  if (const int32_t broken = counts.of(Outcome::out_of_sequence)) {
    line += ", " + std::to_string(broken) + " out of sequence";
  }
  if (const int32_t tabs = counts.of(Outcome::tabs)) line += ", " + std::to_string(tabs) + " with tabs";
  return line + "\n";
}

}  // namespace driver

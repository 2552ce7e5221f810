// What the series of a file came to, counted: the report's line of totals
// and the summary of the file.
#include "driver/against_master/report_parts.h"

#include <algorithm>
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
  return outcome_of_verdict(s.placement.verdict);
}

}  // namespace

int32_t count_of(std::span<const dating::SeriesDating> series, Outcome outcome) {
  const auto has = [&](const dating::SeriesDating& s) { return outcome_of(s) == outcome; };
  return static_cast<int32_t>(std::count_if(series.begin(), series.end(), has));
}

std::string totals_line(std::span<const dating::SeriesDating> series) {
  std::string line = std::to_string(series.size()) + " series:";
  const char* separator = " ";
  for (Verdict v : {Verdict::dated, Verdict::ambiguous, Verdict::no_match, Verdict::too_short}) {
    line += separator + std::to_string(count_of(series, outcome_of_verdict(v))) + " " + std::string(verdict_words(v));
    separator = ", ";
  }
  if (const int32_t mended = count_of(series, Outcome::mended)) line += ", " + std::to_string(mended) + " to mend";
  if (const int32_t broken = count_of(series, Outcome::out_of_sequence)) {
    line += ", " + std::to_string(broken) + " out of sequence";
  }
  if (const int32_t tabs = count_of(series, Outcome::tabs)) line += ", " + std::to_string(tabs) + " with tabs";
  return line + "\n";
}

}  // namespace driver

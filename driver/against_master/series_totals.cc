// What the series of a file came to, counted: the report's line of totals
// and the summary of the file.
#include <string>

#include "driver/against_master/report_parts.h"

namespace driver {

OutcomeCounts::OutcomeCounts(std::span<const dating::SeriesDating> series) : series_(series.size()) {
  for (const dating::SeriesDating& s : series) ++counts_[static_cast<size_t>(ringmend::outcome_of(s))];
}

std::string totals_line(const OutcomeCounts& counts) {
  std::string line = std::to_string(counts.series()) + " series:";
  const char* separator = " ";
  const auto add = [&](Outcome outcome) {
    line.append(separator).append(std::to_string(counts.of(outcome))).append(" ");
    line.append(ringmend::outcome_word(outcome));
    separator = ", ";
  };
  // The verdicts always, the rarer outcomes when there are any.
  for (const Outcome verdict : {Outcome::dated, Outcome::ambiguous, Outcome::no_match, Outcome::too_short}) {
    add(verdict);
  }
  for (const Outcome rarer : {Outcome::mended, Outcome::kept, Outcome::out_of_sequence, Outcome::tabs}) {
    if (counts.of(rarer) != 0) add(rarer);
  }
  return line + "\n";
}

}  // namespace driver

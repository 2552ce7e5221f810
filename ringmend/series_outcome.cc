/*
 * Sorts a dated series into one outcome and gives outcomes their words. The sorting asks about the
 * reading first, then mends, then being kept at its own years, and falls back on the placement's
 * verdict.
 */
#include "ringmend/series_outcome.h"

namespace ringmend {

Outcome outcome_of_verdict(dating::Verdict verdict) {
  switch (verdict) {
    case dating::Verdict::dated:
      return Outcome::dated;
    case dating::Verdict::ambiguous:
      return Outcome::ambiguous;
    case dating::Verdict::no_match:
      return Outcome::no_match;
    case dating::Verdict::too_short:
      break;
  }
  return Outcome::too_short;
}

// The first test that holds decides, so the order is the rule: a series with mends and a verdict
// of no_match is counted as mended, not as no match.
Outcome outcome_of(const dating::SeriesDating& s) {
  if (s.misreading == dating::Misreading::tabs) return Outcome::tabs;
  if (s.misreading == dating::Misreading::out_of_sequence) return Outcome::out_of_sequence;
  if (s.mended()) return Outcome::mended;
  if (s.said_near_an_end() || s.kept_at_own_years()) return Outcome::kept;
  return outcome_of_verdict(s.placement.verdict);
}

std::string_view outcome_word(Outcome outcome) {
  switch (outcome) {
    case Outcome::dated:
      return "dated";
    case Outcome::ambiguous:
      return "ambiguous";
    case Outcome::no_match:
      return "no match";
    case Outcome::too_short:
      return "too short";
    case Outcome::mended:
      return "to mend";
    case Outcome::kept:
      return "kept at own years";
    case Outcome::out_of_sequence:
      return "out of sequence";
    case Outcome::tabs:
      return "with tabs";
    case Outcome::count:
      break;
  }
  return {};  // not reached: the compiler names any outcome left out above
}

}  // namespace ringmend

#include "ringmend/series_outcome.h"

#include <array>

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

Outcome outcome_of(const dating::SeriesDating& s) {
  if (s.misreading == dating::Misreading::tabs) return Outcome::tabs;
  if (s.misreading == dating::Misreading::out_of_sequence) return Outcome::out_of_sequence;
  if (s.mended()) return Outcome::mended;
  return outcome_of_verdict(s.placement.verdict);
}

std::string_view outcome_word(Outcome outcome) {
  // In the order of Outcome.
  constexpr std::array<std::string_view, static_cast<size_t>(Outcome::count)> kWords = {"dated",    "ambiguous",
                                                                                        "no match", "too short",
                                                                                        "to mend",  "out of sequence",
                                                                                        "with tabs"};
  return kWords[static_cast<size_t>(outcome)];
}

}  // namespace ringmend

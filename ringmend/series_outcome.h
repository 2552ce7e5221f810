#pragma once
// What a series dated came to, as the totals of a report count it and a
// table of placements names it.

#include <cstddef>
#include <string_view>

#include "dating/placement.h"
#include "dating/series_dating.h"

namespace ringmend {

// Misread series are not dated; a series with mends is to mend, whatever its
// placement; one dated but kept at its own years (an error said near an end,
// or its parts disagree while its outer year is known) is kept; every other
// one has the verdict of its placement.
enum class Outcome { dated, ambiguous, no_match, too_short, mended, kept, out_of_sequence, tabs, count };

Outcome outcome_of_verdict(dating::Verdict verdict);
Outcome outcome_of(const dating::SeriesDating& s);

// "dated", "ambiguous", "no match", "too short", "to mend", "kept at own years", "out of sequence", "with tabs".
std::string_view outcome_word(Outcome outcome);

}  // namespace ringmend

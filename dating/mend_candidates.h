#pragma once
// Which mends of a series the search tries, and at which positions, and the
// least t a mend must reach to be proposed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/master.h"
#include "dating/mend.h"
#include "dating/mend_settings.h"
#include "dating/mending_series.h"

namespace dating {

// The least t a mend must reach to be proposed, when the series as it
// stands has t `before`: min_gain more, and at least min_t.
double least_mended_t(double before, const MendSettings& settings);

// The shifts a mend is tried at, around `centres`.
std::vector<int32_t> shifts_to_try(std::span<const int32_t> centres, const MendSettings& settings);

// Whether the mend at ring `at` is one to try: kEndRings rings left either
// side, a ring no mend made or moved, a sum the file holds.
bool to_try(const MendingSeries& series, MendKind kind, size_t at);

// The best t of the series as it stands at the shifts.
std::optional<double> best_unmended_t(const MendingSeries& series, std::span<const int32_t> shifts,
                                      const Master& master, int32_t min_overlap);

}  // namespace dating

#pragma once
// Two errors of opposite kinds in one series: a ring missing and a false
// ring, which leave the rings outside them where they belong and move the
// stretch between them by a year. Neither mend alone raises t (it moves the
// rings on one side the other way), so the two are looked for together:
// every stretch of at least kEndRings rings, kEndRings from either end, is
// first scored quickly as if moved whole by a year either way, the rings'
// residuals kept, by running sums (for each last ring of a stretch, the
// first ring that gains most); the best few are then scored in full, with
// the two mends written.

#include <array>
#include <cstdint>
#include <optional>

#include "dating/master.h"
#include "dating/mend_screen.h"
#include "dating/mend_settings.h"
#include "dating/mending_series.h"

namespace dating {

// Stretches scored in full.
inline constexpr size_t kPairsScored = 6;

// The two mends, earlier first, that best raise the series' t at `shift` to
// least_t or more; each trial's t is that of the series with both written.
std::optional<std::array<MendTrial, 2>> best_pair(const MendingSeries& series, int32_t shift, const Master& master,
                                                  double least_t, const MendSettings& settings);

}  // namespace dating

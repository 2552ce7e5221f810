#pragma once
// One round of the search for mends: the next mend of the series as mended
// so far, or an error said near an end; and what the rounds share.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/master.h"
#include "dating/mend_candidates.h"
#include "dating/mend_findings.h"
#include "dating/mend_screen.h"
#include "dating/mend_settings.h"
#include "dating/mending_series.h"

namespace dating {

struct MendRound {
  std::vector<FoundMend> mends;  // proposed: one, or two of opposite kinds found together
  std::optional<EndError> said;  // an error near an end, not mended: the search ends there
};

// The mend that the most likely year of the series makes, when it adds
// min_gain to t, the best t of the series at `shifts`; near an end, only
// when short segments there confirm it, else the error is said. Without
// such a mend, two of opposite kinds that add min_gain together (placed at
// `rest_shift`, where the rest of the series fits); without those, the
// error said where a part near an end fits a year off against the rest.
MendRound next_round(const MendingSeries& series, std::span<const int32_t> shifts, int32_t rest_shift,
                     const Master& master, const MendSettings& settings);

// The mend `chosen` as found, with its list of years from `scored` (highest
// placing first) and the run of years around it whose placing comes within `near`.
FoundMend found_mend(const MendingSeries& series, const MendTrial& chosen, std::span<const MendTrial> scored,
                     double t_before, const Master& master, double near);

}  // namespace dating

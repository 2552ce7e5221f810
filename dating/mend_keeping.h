#pragma once
// The mends of a search, once found: two or more errors of one series each
// looked for again with the others applied, and the mends kept by the
// segments near them.

#include <optional>
#include <span>

#include "dating/master.h"
#include "dating/mend_findings.h"
#include "dating/mend_settings.h"
#include "dating/mending_series.h"

namespace dating {

// The series with `mends` applied, each at the ring of its year in the file;
// nothing where one of them cannot be (a ring another made or moved).
std::optional<MendingSeries> with_mends(const MendingSeries& original, std::span<const FoundMend> mends);

// Each mend found again, within kRefineReach years of where it was found
// and kEndRings years from the others, on the series with the others
// applied, so that each is placed by the rings its own error moved alone;
// its list of years and its run come from that search.
void refine_mends(const MendingSeries& original, std::vector<FoundMend>& mends, const Master& master,
                  const MendSettings& settings);
inline constexpr int32_t kRefineReach = 15;

// Gives each mend its t before and after in the order found (a pair found
// together as one step) and keeps them up to the last step that raises t by
// min_gain, to at least min_t.
void keep_mends_by_gain(const MendingSeries& original, std::vector<FoundMend>& mends, const Master& master,
                        const MendSettings& settings);

// Keeps the mends up to the last after which no segment flagged at lag -1
// or +1 reaches within kFlagReach years of a mend kept: while another
// error remains its part still shows a year off, and a flag near a mend
// says it is not where it should be. Flags farther off are said beside
// each mend. Gives each mend the segments of the series mended up to it.
void keep_mends_by_flags(const MendingSeries& original, MendSearch& search, const Master& master,
                         const MendSettings& settings);

}  // namespace dating

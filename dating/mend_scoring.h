#pragma once
// The scores of the mends of a series, each with the ring as the mend writes
// it, by the whole of dating's method: the mended series detrended, indexed,
// prewhitened anew and scored by Pearson's t at its position.
//
// Each mend has two numbers. Its t decides whether it is proposed, and is
// the t reported. Its placing, the same t with the ring the mend makes
// counted at half weight, chooses among the years: that ring pairs with the
// master's value of its year (a ring put in at 0 with a narrow year, a
// merged one with the year its sum fits), which is evidence of the wood, but
// counted whole a ring put in at 0 meets the narrowest year nearby whether
// or not the ring was lost there, and pulls the best t away from where the
// rest of the rings say the error lies.
//
// Every mend allowed is first looked at quickly (see mend_screen.h); then,
// highest first, each whose quick t or placing comes within kFirstPassReach
// of the best scored in full so far, or within kFloorReach of the least t a
// mend must reach, is scored in full, until the next falls short. The quick numbers of a mend
// stay near its full ones on real series (within half a unit of t for 99 in
// 100 near the best); where those of one series fall short alike (a ring
// put in near an end moves its curve and its model more than the quick look
// sees), the largest shortfall met among those scored in full is added to
// the rest. The mend bench checks that the mends chosen are those that
// scoring every mend in full chooses.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "dating/master.h"
#include "dating/mend_screen.h"
#include "dating/mending_series.h"

namespace dating {

// A mend is scored in full when its quick t or placing comes within this of
// the best in full, or within kFloorReach of the least t a mend must reach.
inline constexpr double kFirstPassReach = 1.5;
inline constexpr double kFloorReach = 1.0;

// The t and the placing of the series after the mend at ring `at`, as
// written, placed `shift` years from its own years; nothing where it has
// fewer than min_overlap years in common with the master or does not vary.
std::optional<MendTrial> score_mend(const MendingSeries& series, MendKind kind, size_t at, int32_t shift,
                                    const Master& master, int32_t min_overlap);

// The mends of `series` that `allowed(kind, at)` lets through, at each of
// `shifts`, scored in full, highest placing first: every one whose t or
// placing comes near the best, and more; none when no quick t or placing
// comes within kFloorReach of `floor`, the least t a mend must reach to be
// proposed. Unless `floor_rises`, every mend whose quick number comes within
// that of the floor is scored, however high the best. With
// `first_pass` off, every mend is scored in full.
std::vector<MendTrial> scored_mends(const MendingSeries& series, std::span<const int32_t> shifts, const Master& master,
                                    int32_t min_overlap, const std::function<bool(MendKind, size_t)>& allowed,
                                    bool first_pass, double floor, bool floor_rises = true);

}  // namespace dating

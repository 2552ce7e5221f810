#pragma once
// The order in which a lab works down the series of a checked collection:
// first by what the check came to, the most telling first (a mend proposed;
// segments that disagree with the verdict; ambiguous; no match; not dated
// because its values may be misread: tabs, a line year out of sequence, lines
// that lose their values; too short; dated last), then by the number of
// flagged segments (most first), then by r with the master (lowest first, a
// series without one before any with one). Equals keep their order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/placement.h"
#include "dating/segment_check.h"
#include "dating/series_dating.h"

namespace dating {

// In the order of attention.
enum class Attention : uint8_t { mend_proposed, segments_disagree, ambiguous, no_match, misread, too_short, dated };

// What a series came to: misread before all (it was not dated), then a mend
// proposed, then the verdict, a dated one whose segments disagree apart.
Attention attention_of(Verdict verdict, bool mend_proposed, bool segments_disagree, bool misread);

// The segments with flag A or B.
int32_t flagged_segments(const SegmentReport& report);

struct AttentionCase {
  Attention attention = Attention::dated;
  int32_t flagged_segments = 0;
  std::optional<double> r;  // with the master, at the series' years
};

// The case of a series as dated: what it came to, its flagged segments at
// its years in the file and its r with the master there.
AttentionCase attention_case(const SeriesDating& s);

// The indices of `cases`, in the order to look at them.
std::vector<size_t> attention_order(std::span<const AttentionCase> cases);

}  // namespace dating

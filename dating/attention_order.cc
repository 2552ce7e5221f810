/*
 * Ranks series for a person to look at. Each dated series is boiled down to a small case of what
 * it came to, its flagged segments and its r, and the sort then compares only these cases,
 * returning indices so the caller's data stays where it is.
 */
#include "dating/attention_order.h"

#include <algorithm>
#include <numeric>

namespace dating {

// The order of the tests decides: a misread series stays misread even with a mend proposed, and
// disagreeing segments count only under a dated verdict.
Attention attention_of(Verdict verdict, bool mend_proposed, bool segments_disagree, bool misread) {
  if (misread) return Attention::misread;
  if (mend_proposed) return Attention::mend_proposed;
  switch (verdict) {
    case Verdict::dated:
      return segments_disagree ? Attention::segments_disagree : Attention::dated;
    case Verdict::ambiguous:
      return Attention::ambiguous;
    case Verdict::no_match:
      return Attention::no_match;
    case Verdict::too_short:
      break;
  }
  return Attention::too_short;
}

// A segment with both flags counts once.
int32_t flagged_segments(const SegmentReport& report) {
  const auto flagged = [](const Segment& g) { return g.flag_a || g.flag_b; };
  return static_cast<int32_t>(std::count_if(report.segments.begin(), report.segments.end(), flagged));
}

AttentionCase attention_case(const SeriesDating& s) {
  const bool misread = s.misreading != Misreading::none;
  return {attention_of(s.placement.verdict, s.mended(), s.segments_disagree, misread), flagged_segments(s.segments),
          s.r_here};
}

std::vector<size_t> attention_order(std::span<const AttentionCase> cases) {
  std::vector<size_t> order(cases.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto before = [&](size_t a, size_t b) {
    const AttentionCase& x = cases[a];
    const AttentionCase& y = cases[b];
    if (x.attention != y.attention) return x.attention < y.attention;
    if (x.flagged_segments != y.flagged_segments) return x.flagged_segments > y.flagged_segments;
    // With exactly one r present, the case lacking it goes first; past this line both have one or
    // neither does.
    if (x.r.has_value() != y.r.has_value()) return !x.r.has_value();
    return x.r && *x.r < *y.r;
  };
  // Stability keeps equal cases in input order.
  std::stable_sort(order.begin(), order.end(), before);
  return order;
}

}  // namespace dating

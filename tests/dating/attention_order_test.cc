/*
 * Checks how a series is sorted into a kind of attention and how a collection is then put in order
 * by it. The first test feeds attention_of a verdict with three flags, where a raised flag
 * replaces the verdict's own outcome, and counts the flagged segments of a report. The second
 * gives attention_order a list of such cases and expects positions in that list back, not the
 * cases themselves.
 */
#include "dating/attention_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dating::Attention;
using dating::Verdict;

TEST(AttentionOrder, WhatTheSeriesCameTo) {
  const struct {
    Verdict verdict;
    bool mended, disagree, misread;
    Attention attention;
  } cases[] = {
      {Verdict::dated, false, false, false, Attention::dated},
      {Verdict::dated, false, true, false, Attention::segments_disagree},
      {Verdict::dated, true, false, false, Attention::mend_proposed},
      {Verdict::no_match, true, false, false, Attention::mend_proposed},
      {Verdict::ambiguous, false, false, false, Attention::ambiguous},
      {Verdict::no_match, false, false, false, Attention::no_match},
      {Verdict::too_short, false, false, false, Attention::too_short},
      {Verdict::no_match, false, false, true, Attention::misread},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dating::attention_of(c.verdict, c.mended, c.disagree, c.misread), c.attention)
        << static_cast<int>(c.attention);
  }
  // Segments 0, 2 and 3 carry a flag. Segment 2 carries both and still counts once, so the answer
  // is 3 and not the 4 flags set.
  dating::SegmentReport report;
  report.segments.resize(4);
  report.segments[0].flag_a = true;
  report.segments[2].flag_a = report.segments[2].flag_b = true;
  report.segments[3].flag_b = true;
  EXPECT_EQ(dating::flagged_segments(report), 3);
}

TEST(AttentionOrder, ByVerdictThenFlagsThenTheLowestR) {
  // One series of each verdict, in the file's order, and among the dated
  // ones flags and r to order them by.
  const std::vector<dating::AttentionCase> file{
      {Attention::dated, 0, 0.71},              // 0
      {Attention::too_short, 0, std::nullopt},  // 1
      {Attention::misread, 0, std::nullopt},    // 2
      {Attention::no_match, 2, 0.12},           // 3
      {Attention::ambiguous, 1, 0.33},          // 4
      {Attention::segments_disagree, 1, 0.52},  // 5
      {Attention::mend_proposed, 3, 0.40},      // 6
      {Attention::dated, 1, 0.80},              // 7: a flag, before those without
      {Attention::dated, 0, 0.45},              // 8: the lower r first
      {Attention::dated, 0, std::nullopt},      // 9: no r, before any r
      {Attention::dated, 0, 0.45},              // 10: equal to 8, after it
  };
  // The six cases that are not dated come first, by kind. Then the dated ones: 7 for its flag, 9
  // for its missing r, 8 and 10 at 0.45 in file order, and 0 last at 0.71.
  EXPECT_EQ(dating::attention_order(file), (std::vector<size_t>{6, 5, 4, 3, 2, 1, 7, 9, 8, 10, 0}));
  EXPECT_TRUE(dating::attention_order({}).empty());
}

}  // namespace

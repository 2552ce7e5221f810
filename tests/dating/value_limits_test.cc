/*
 * Checks when two measured rings may be merged into one, given the numbers the file can hold.
 * Single pairs of values are tried first, then the whole mend search on a planted tree with one
 * ring split in two. The search runs once without limits and once with those for hundredths, to
 * show that the limits alone change the mend it picks.
 */
#include "dating/value_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "dating/mend_search.h"
#include "planted_tree.h"
#include "region.h"

namespace {

// Units per millimetre, the end marker and the largest number a field holds: 4.99 + 5.00 comes to
// 999 units, the marker itself.
const dating::ValueLimits kHundredths{100.0, 999, 999999};
// With no end marker, 999 units pass. 999.0 + 0.999 gives 999999 and fits, while 999.0 + 1.0 gives
// 1000000 and does not.
const dating::ValueLimits kThousandths{1000.0, std::nullopt, 999999};

TEST(ValueLimits, AMergeIsHeldWhenItsSumIsNeitherTheEndMarkerNorWiderThanTheField) {
  struct Case {
    std::string name;
    double earlier, later;
    std::optional<dating::ValueLimits> limits;
    bool held;
  };
  const Case cases[] = {
      {"hundredths summing to 999", 4.99, 5.00, kHundredths, false},
      {"hundredths summing to 998", 4.98, 5.00, kHundredths, true},
      {"hundredths summing to 1000", 5.00, 5.00, kHundredths, true},
      {"thousandths summing to 999", 0.499, 0.500, kThousandths, true},
      {"the widest a field holds", 999.0, 0.999, kThousandths, true},
      {"one more", 999.0, 1.0, kThousandths, false},
      {"a negative value, an archive's mark", -9.99, 5.0, kHundredths, false},
      {"no limits", 4.99, 5.00, std::nullopt, true},
  };
  for (const Case& c : cases) EXPECT_EQ(dating::holds_merge(c.earlier, c.later, c.limits), c.held) << c.name;
}

// A tree in hundredths whose ring of 1250, 9.99 mm (an ordinary ring of it),
// was measured as 4.99 and 5.00: merged, the two would read as the end marker.
TEST(ValueLimits, AFileOfHundredthsGetsNoMergeSummingToTheEndMarker) {
  dating_testing::Tree tree = dating_testing::grown(1100, 300, 92);
  const double scale = 9.99 / tree.widths[150];
  for (double& w : tree.widths) w = std::round(w * scale * 100.0) / 100.0;
  tree.widths[150] = 4.99;
  tree.widths.insert(tree.widths.begin() + 151, 5.00);
  // The start moves back to 1099 to make room for the extra ring, so the later half stands at 1250
  // and the rings after it keep their years.
  --tree.first_year;
  for (const std::optional<dating::ValueLimits>& limits : {std::optional<dating::ValueLimits>(), std::optional(kHundredths)}) {
    dating::MendSettings settings;
    settings.outer_year_known = true;
    settings.limits = limits;
    const dating::MendSearch s = dating::search_mends(tree.first_year, tree.widths, dating_testing::region_master(), 0, settings);
    ASSERT_EQ(s.mends.size(), 1u);
    EXPECT_EQ(s.mends[0].mend.kind, dating::MendKind::merge);
    EXPECT_EQ(s.mends[0].mend.year == 1250, !limits) << s.mends[0].mend.year;
    if (!limits) {
      // Beside it, the two rings it joins, each about half the ring of its year.
      EXPECT_LT(s.mends[0].looks[0].earlier_ring, 0.8);
      EXPECT_LT(s.mends[0].looks[0].later_ring, 0.8);
    }
    for (const dating::LookYear& l : s.mends[0].looks) EXPECT_TRUE(!limits || l.year != 1250) << "listed";
  }
}

}  // namespace

/*
 * Checks which merges of two neighbouring rings a file can write as one field, first on bare pairs
 * of numbers, then through the mend search. The search test runs the same tree without limits and
 * with them, so that the limits alone account for the merge moving to another year.
 */
#include "dating/file_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "dating/mend_search.h"
#include "planted_tree.h"
#include "region.h"

namespace {

// The second number is taken as the end marker, the third as the widest value: 999000 + 999 =
// 999999 still fits, one more does not.
const dating::FileFields kHundredths{{}, 999, 999999};
const dating::FileFields kThousandths{{}, -9999, 999999};

TEST(FileFields, AMergeIsHeldWhenItsSumIsNeitherTheEndMarkerNorWiderThanTheField) {
  struct Case {
    std::string name;
    int64_t earlier, later;
    dating::FileFields file;
    bool held;
  };
  const Case cases[] = {
      {"hundredths summing to 999", 499, 500, kHundredths, false},
      {"hundredths summing to 998", 498, 500, kHundredths, true},
      {"hundredths summing to 1000", 500, 500, kHundredths, true},
      {"thousandths summing to 999", 499, 500, kThousandths, true},
      {"the widest a field holds", 999000, 999, kThousandths, true},
      {"one more", 999000, 1000, kThousandths, false},
      {"sums past what a whole number holds", INT64_MAX, INT64_MAX, {{}, -9999, INT64_MAX}, false},
      {"a negative value, an archive's mark", -999, 500, kHundredths, false},
  };
  for (const Case& c : cases) EXPECT_EQ(dating::holds_merge(c.earlier, c.later, c.file), c.held) << c.name;
}

// A tree in hundredths whose ring of 1250, 9.99 mm (an ordinary ring of it),
// was measured as 4.99 and 5.00: merged, the two would read as the end marker.
TEST(FileFields, AFileOfHundredthsGetsNoMergeSummingToTheEndMarker) {
  dating_testing::Tree tree = dating_testing::grown(1100, 300, 92);
  const double scale = 9.99 / tree.widths[150];
  for (double& w : tree.widths) w = std::round(w * scale * 100.0) / 100.0;
  tree.widths[150] = 4.99;
  tree.widths.insert(tree.widths.begin() + 151, 5.00);
  // The split adds a ring, so the first year goes back to 1099 to keep the last at 1399; the
  // halves then stand at 1249 and 1250.
  --tree.first_year;
  std::vector<int64_t> fields;
  // Rounded, not cut off, since a width times 100 can fall just under its whole number.
  for (const double w : tree.widths) fields.push_back(std::llround(w * 100.0));
  const dating::FileFields hundredths{fields, 999, 999999};
  for (const std::optional<dating::FileFields>& limits :
       {std::optional<dating::FileFields>(), std::optional(hundredths)}) {
    dating::MendSettings settings;
    settings.outer_year_known = true;
    settings.file = limits;
    const dating::MendSearch s =
        dating::search_mends(tree.first_year, tree.widths, dating_testing::region_master(), 0, settings);
    ASSERT_EQ(s.mends.size(), 1u);
    EXPECT_EQ(s.mends[0].mend.kind, dating::MendKind::merge);
    // The sum 499 + 500 = 999 bars the merge at 1250 only when limits are set; one merge is still
    // expected then, at another year.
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

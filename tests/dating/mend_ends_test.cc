// Errors near the ends of a series, and a file checked against itself, on
// trees of the synthetic region made here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "dating/mend_acceptance.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/prepared_series.h"
#include "dating/whole_shift.h"
#include "planted_tree.h"
#include "region.h"

namespace {

using dating::MendKind;
using dating::MendSearch;
using dating::SeriesEnd;
using dating_testing::grown;
using dating_testing::losing;
using dating_testing::region_master;
using dating_testing::splitting;
using dating_testing::Tree;

struct Dated {
  dating::Placement placement;
  dating::SegmentReport at_best;
  MendSearch search;  // its mends as dating keeps them
};

// Dated as a file's own series is against the rest of it, or as a floating one.
Dated dated(const Tree& tree, bool outer_year_known) {
  const dating::PreparedSeries prepared = dating::prepare_series(tree.first_year, tree.widths);
  Dated d{dating::place_series(prepared, region_master()), {}, {}};
  d.at_best = dating::check_segments_at(prepared, d.placement.shift, region_master());
  dating::MendSettings settings;
  settings.outer_year_known = outer_year_known;
  d.search = dating::keep_mends(dating::search_mends(tree.first_year, tree.widths, region_master(), d.placement.shift,
                                                     settings),
                                tree.first_year, tree.widths, region_master())
                 .search;
  return d;
}

// Grown 1100-1399: an error at 1374 leaves 25 rings after it, one at 1125 25 before it.
TEST(MendEnds, AnErrorNearAnEndIsSaidOrMendedWhereItIsNeverFiftyRingsIn) {
  struct Case {
    std::string name;
    Tree tree;
    MendKind kind;
    int32_t year;
    SeriesEnd end;
  };
  std::vector<Case> cases;
  for (const uint32_t seed : {61u, 62u, 63u}) {
    const Tree t = grown(1100, 300, seed);
    const std::string s = " (tree " + std::to_string(seed) + ")";
    cases.push_back({"a ring lost near the bark" + s, losing(t, 1374), MendKind::insert, 1374, SeriesEnd::outer});
    cases.push_back({"a false ring near the bark" + s, splitting(t, 1374), MendKind::merge, 1374, SeriesEnd::outer});
    cases.push_back({"a ring lost near the pith" + s, losing(t, 1125), MendKind::insert, 1125, SeriesEnd::inner});
    cases.push_back({"a false ring near the pith" + s, splitting(t, 1125), MendKind::merge, 1125, SeriesEnd::inner});
  }
  for (const Case& c : cases) {
    const MendSearch s = dated(c.tree, true).search;
    for (const dating::FoundMend& m : s.mends) {
      EXPECT_EQ(m.mend.kind, c.kind) << c.name;
      EXPECT_LE(std::abs(m.mend.year - c.year), 2) << c.name << ": no ring made up away from the error";
      EXPECT_TRUE(m.near_an_end) << c.name;
    }
    EXPECT_EQ(s.last_year, c.tree.last_year()) << c.name << ": the bark ring keeps its year";
    if (!s.mends.empty()) continue;
    ASSERT_EQ(s.end_errors.size(), 1u) << c.name << ": neither mended nor said";
    const dating::EndError& e = s.end_errors[0];
    EXPECT_EQ(e.end, c.end) << c.name;
    EXPECT_TRUE(e.look_first <= c.year && c.year <= e.look_last)
        << c.name << ": " << e.look_first << " to " << e.look_last;
    EXPECT_EQ(e.likely.mend.kind, c.kind) << c.name;
    EXPECT_EQ(e.rings, c.end == SeriesEnd::outer
                           ? c.tree.last_year() - e.likely.mend.year
                           : e.likely.mend.year - c.tree.first_year + (c.kind == MendKind::insert ? 1 : -1))
        << c.name;
    // A ring lost near the pith leaves the inner rings a year late; one lost near the bark, the rest.
    const bool inner_late = c.kind == MendKind::insert;
    EXPECT_EQ(e.late, (c.end == SeriesEnd::inner) == inner_late ? 1 : -1) << c.name;
  }
}

// A file checked against itself: a series whose parts disagree keeps its own
// last year; one a whole year off throughout is still moved.
TEST(MendEnds, ASelfCheckNeverMovesASeriesWhosePartsDisagree) {
  Tree year_late = grown(1100, 300, 64);
  ++year_late.first_year;
  struct Case {
    std::string name;
    Tree tree;
    bool moved_known;     // with the outer year known
    bool moved_floating;  // without it
  };
  const Case cases[] = {
      {"a false ring 25 rings from the bark, said", splitting(grown(1100, 300, 62), 1374), false, true},
      {"a ring lost 25 rings from the bark, mended", losing(grown(1100, 300, 63), 1374), false, false},
      {"a ring lost 25 rings from the pith, said", losing(grown(1100, 300, 61), 1125), false, false},
      {"every ring a year late", year_late, true, true},
  };
  for (const Case& c : cases) {
    for (const bool known : {true, false}) {
      const Dated d = dated(c.tree, known);
      EXPECT_EQ(dating::moved_whole(d.placement, d.at_best, d.search, known), known ? c.moved_known : c.moved_floating)
          << c.name << (known ? ", outer year known" : ", floating") << ": shift " << d.placement.shift;
    }
  }
}

}  // namespace

namespace {

// A ring lost 25 rings from the bark leaves the rest a year late: placed a
// year earlier, as the rest fits, the outer end fits a year off; a series
// late by a year throughout does not. With its last year known, a series
// whose end fits so is not moved whole, whatever its segments say.
TEST(MendEnds, AnEndThatFitsAYearOffKeepsASeriesWhoseLastYearIsKnown) {
  Tree late = grown(1100, 300, 64);
  ++late.first_year;
  const Tree lost = losing(grown(1100, 300, 63), 1374);
  EXPECT_TRUE(dating::end_fits_a_year_off(lost.first_year, lost.widths, -1, region_master(), {}));
  EXPECT_FALSE(dating::end_fits_a_year_off(late.first_year, late.widths, -1, region_master(), {}));
  dating::Placement moved_a_year;
  moved_a_year.verdict = dating::Verdict::dated;
  moved_a_year.shift = -1;
  const dating::SegmentReport agreeing;
  for (const bool end_off : {false, true}) {
    EXPECT_EQ(dating::moved_whole(moved_a_year, agreeing, end_off, {}, true), !end_off);
    EXPECT_TRUE(dating::moved_whole(moved_a_year, agreeing, end_off, {}, false)) << "floating";
  }
}

}  // namespace

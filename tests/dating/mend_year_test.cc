// The year a mend is proposed at, on synthetic sites made here: the year the
// placing puts it at, the narrow marker year where a ring went missing, two
// errors of one tree each with its own window, a flag far from an error,
// and the t that decides a mend.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "dating/apply_mends.h"
#include "dating/correlation.h"
#include "dating/mend_ends.h"
#include "dating/mend_search.h"
#include "dating/mending_series.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"
#include "dating/ring_pairs.h"
#include "planted_tree.h"
#include "region.h"
#include "synthetic.h"

namespace {

using dating::FoundMend;
using dating::MendKind;
using dating::MendSearch;
using dating::operator+;
using dating_testing::grown;
using dating_testing::losing;
using dating_testing::region_master;
using dating_testing::splitting;
using dating_testing::Tree;

// Searched where it stands, its outer year known.
MendSearch searched_where_it_stands(const Tree& tree, const dating::Master& master = region_master(),
                                    dating::MendSettings settings = {}) {
  settings.outer_year_known = true;
  return dating::search_mends(tree.first_year, tree.widths, master, 0, settings);
}

// By the definition: the t of the series with the mend written, and its
// placing, the same t with the ring the mend makes counted at half weight.
struct Scored {
  double t = 0.0;
  double placing = 0.0;
};

std::optional<Scored> scored_by_definition(const Tree& tree, MendKind kind, int32_t year) {
  const dating::MendedSeries mended = dating::apply_mends(tree.first_year, tree.widths, {{{kind, year}}});
  if (mended.problem != dating::MendProblem::none) return std::nullopt;
  const dating::PreparedSeries s = dating::prepare_series(mended.first_year, mended.values);
  dating::PairSums all, made;
  for (size_t i = 0; i < s.residuals.size(); ++i) {
    const dating::PairSums pair = dating::pair_at(s, i, 0, region_master());
    all = all + pair;
    // The ring made stands at the mend's year.
    if (s.residual_first_year() + static_cast<int32_t>(i) == year) made = pair;
  }
  const std::optional<double> r = dating::pearson_r(all);
  if (!r) return std::nullopt;
  const double w = 0.5;
  const double n = static_cast<double>(all.n) - (1 - w) * static_cast<double>(made.n);
  const double x = all.x - (1 - w) * made.x, y = all.y - (1 - w) * made.y, xy = all.xy - (1 - w) * made.xy;
  const double xx = all.xx - (1 - w) * made.xx, yy = all.yy - (1 - w) * made.yy;
  const double rw = (xy - x * y / n) / std::sqrt((xx - x * x / n) * (yy - y * y / n));
  return Scored{dating::student_t(*r, all.n), rw * std::sqrt(n - 2) / std::sqrt(1 - rw * rw)};
}

TEST(MendYear, IsTheYearWhosePlacingIsHighestOfThoseThatAddTheGain) {
  struct Case {
    std::string name;
    Tree tree;
  };
  const Case cases[] = {
      {"a ring lost at a random year", losing(grown(1100, 300, 61), 1212)},
      {"another", losing(grown(1020, 400, 63), 1301)},
      {"a false ring", splitting(grown(1250, 240, 62), 1333)},
  };
  for (const Case& c : cases) {
    const double before =
        dating::score_at(dating::prepare_series(c.tree.first_year, c.tree.widths), 0, region_master())->t;
    std::optional<std::pair<dating::Mend, Scored>> best;
    for (int32_t at = dating::kEndRings; at + dating::kEndRings < static_cast<int32_t>(c.tree.widths.size()); ++at) {
      for (const MendKind kind : {MendKind::insert, MendKind::merge}) {
        const int32_t year = c.tree.first_year + at;
        const std::optional<Scored> s = scored_by_definition(c.tree, kind, year);
        if (s && s->t >= before + 1.5 && (!best || s->placing > best->second.placing)) best = {{kind, year}, *s};
      }
    }
    ASSERT_TRUE(best) << c.name;
    const MendSearch s = searched_where_it_stands(c.tree);
    ASSERT_EQ(s.mends.size(), 1u) << c.name;
    EXPECT_EQ(s.mends[0].mend.kind, best->first.kind) << c.name;
    EXPECT_EQ(s.mends[0].mend.year, best->first.year) << c.name;
    EXPECT_NEAR(s.mends[0].t_after, best->second.t, 1e-9) << c.name;
    ASSERT_FALSE(s.mends[0].looks.empty()) << c.name;
    EXPECT_EQ(s.mends[0].looks[0].year, best->first.year) << c.name << ": the list begins with the mend's own year";
  }
}

// A region whose year 1250 is its narrowest by far, a marker year: the trees
// that lose a ring lose it there.
struct MarkerSite {
  std::vector<double> climate;  // from 1000
  dating::Master master;        // of twelve trees of 280 years, staggered by 35
};

const MarkerSite& marker_site() {
  static const MarkerSite site = [] {
    MarkerSite s{dating_testing::normals(2024, dating_testing::kClimateYears), {}};
    s.climate[250] = -3.0;
    std::vector<dating::PreparedSeries> trees;
    for (uint32_t k = 0; k < 12; ++k) {
      trees.push_back(dating::prepare_series(1000 + 35 * static_cast<int32_t>(k),
                                             dating_testing::ring_widths(s.climate, 35 * k, 280, 500 + k)));
    }
    s.master = dating::MeasurementMaster(trees).master();
    return s;
  }();
  return site;
}

TEST(MendYear, ARingMissingInTheNarrowestYearIsFoundThere) {
  const MarkerSite& site = marker_site();
  for (const uint32_t seed : {61u, 62u, 63u, 64u, 65u}) {
    const Tree tree{1100, dating_testing::ring_widths(site.climate, 100, 300, seed)};
    const MendSearch s = searched_where_it_stands(losing(tree, 1250), site.master);
    ASSERT_EQ(s.mends.size(), 1u) << seed;
    EXPECT_EQ(s.mends[0].mend.kind, MendKind::insert) << seed;
    EXPECT_EQ(s.mends[0].mend.year, 1250) << seed;
    const double there = site.master.values[static_cast<size_t>(1250 - site.master.first_year)];
    EXPECT_EQ(s.mends[0].looks[0].master, there) << seed << ": the master's value in the year is given beside it";
    EXPECT_LT(there, 0.0);
  }
}

// Grown 1050-1449 with errors at 1180 and 1260 (years as the file stands).
TEST(MendYear, TwoErrorsEightyYearsApartAreEachFoundWithAWindowOfItsOwn) {
  struct Case {
    std::string name;
    Tree tree;
    MendKind earlier, later;
  };
  const Tree t = grown(1050, 400, 66);
  const Case cases[] = {
      {"a false ring before a lost one", splitting(losing(t, 1260), 1180), MendKind::merge, MendKind::insert},
      {"a lost ring before a false one", losing(splitting(t, 1260), 1180), MendKind::insert, MendKind::merge},
      {"two lost rings", losing(losing(t, 1260), 1180), MendKind::insert, MendKind::insert},
      {"two false rings", splitting(splitting(t, 1260), 1180), MendKind::merge, MendKind::merge},
  };
  for (const Case& c : cases) {
    const MendSearch s = searched_where_it_stands(c.tree);
    ASSERT_EQ(s.mends.size(), 2u) << c.name;
    const bool in_order = s.mends[0].mend.year < s.mends[1].mend.year;
    const FoundMend& early = s.mends[in_order ? 0 : 1];
    const FoundMend& late = s.mends[in_order ? 1 : 0];
    EXPECT_EQ(early.mend.kind, c.earlier) << c.name;
    EXPECT_EQ(late.mend.kind, c.later) << c.name;
    EXPECT_TRUE(early.look_first <= 1180 && 1180 <= early.look_last) << c.name << ": " << early.mend.year;
    EXPECT_TRUE(late.look_first <= 1260 && 1260 <= late.look_last) << c.name << ": " << late.mend.year;
    EXPECT_LT(early.look_last, late.look_first) << c.name << ": a window each";
    EXPECT_EQ(s.last_year, 1449) << c.name;
  }
}

// Grown 1100-1599, its rings of 1150-1199 of no signal (a segment flagged a
// year off by chance, no error in it), its ring of 1450 lost.
TEST(MendYear, AFlagFarFromTheErrorDoesNotRefuseItsMendAndIsSaidBesideIt) {
  Tree tree = grown(1100, 500, 81);
  const std::vector<double> noise = dating_testing::normals(111, 50);
  for (size_t i = 0; i < 50; ++i) tree.widths[50 + i] = 1.2 * std::exp(0.4 * noise[i]);
  const dating::SegmentReport clean =
      dating::check_segments_at(dating::prepare_series(tree.first_year, tree.widths), 0, region_master());
  const auto old_flag = std::find_if(clean.segments.begin(), clean.segments.end(),
                                     [](const dating::Segment& g) { return g.flag_b && std::abs(g.best_lag) == 1; });
  ASSERT_NE(old_flag, clean.segments.end()) << "the site has its old flag";
  const MendSearch s = searched_where_it_stands(losing(tree, 1450));
  ASSERT_EQ(s.mends.size(), 1u);
  EXPECT_EQ(s.mends[0].mend.kind, MendKind::insert);
  EXPECT_TRUE(s.mends[0].look_first <= 1450 && 1450 <= s.mends[0].look_last) << s.mends[0].mend.year;
  ASSERT_EQ(s.mends[0].flagged_apart.size(), 1u);
  EXPECT_EQ(s.mends[0].flagged_apart[0].first_year, old_flag->first_year);
  EXPECT_EQ(s.mends[0].flagged_apart[0].best_lag, old_flag->best_lag);
}

// The t that decides a mend is that of the series as the mend writes it: at
// min_gain up to its rise the mend stands, just above it is refused.
TEST(MendYear, AMendIsProposedOnlyWhenItsWrittenTRisesByTheGain) {
  const Tree tree = losing(grown(1100, 300, 61), 1212);
  const MendSearch found = searched_where_it_stands(tree);
  ASSERT_EQ(found.mends.size(), 1u);
  const dating::MendedSeries written = dating::apply_mends(tree.first_year, tree.widths, dating::mends_of(found));
  const double after =
      dating::score_at(dating::prepare_series(written.first_year, written.values), 0, region_master())->t;
  EXPECT_NEAR(found.mends[0].t_after, after, 1e-9);
  const double rise = found.mends[0].t_after - found.mends[0].t_before;
  struct Case {
    double min_gain;
    bool proposed;
  };
  const Case cases[] = {{rise - 1e-9, true}, {rise + 1e-9, false}};
  for (const Case& c : cases) {
    dating::MendSettings settings;
    settings.min_gain = c.min_gain;
    const MendSearch s = searched_where_it_stands(tree, region_master(), settings);
    const bool there = !s.mends.empty() && s.mends[0].mend.year == found.mends[0].mend.year;
    EXPECT_EQ(there, c.proposed) << c.min_gain;
    for (const FoundMend& m : s.mends) EXPECT_GE(m.t_after, m.t_before + c.min_gain);
  }
}

}  // namespace

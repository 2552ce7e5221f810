/*
 * Checks what dating a whole series comes to: its verdict, proposed years, mends, and the share of
 * its values that were used. Trees grown in the region's climate are altered in known ways and
 * dated against the region's master, so the right answer is known beforehand. Later tests use a
 * reference master made of named trees, where a series sharing a name is dated against the others
 * only. The last test repeats such datings on several threads and holds them against results
 * obtained one at a time.
 */
#include "dating/series_dating.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "dating/reference_master.h"
#include "planted_tree.h"
#include "region.h"

namespace {

using dating::Misreading;
using dating::SeriesDating;
using dating::Verdict;
using dating_testing::grown;
using dating_testing::region_master;
using dating_testing::Tree;

SeriesDating dated(const Tree& tree, Misreading misreading = Misreading::none) {
  return dating::date_series({"T1", tree.first_year, tree.widths, misreading}, region_master(), {});
}

// The tree is taken by value, so the caller's stays at its own years and can serve several cases.
Tree moved(Tree tree, int32_t years) {
  tree.first_year += years;
  return tree;
}

// Both end values become -999.0 but keep their places, so the span stays 220 years while the
// values used drop to 218.
Tree marked_absent_at_both_ends(Tree tree) {
  tree.widths.front() = -999.0;
  tree.widths.back() = -999.0;
  return tree;
}

TEST(SeriesDating, EachSeriesComesToWhatItsValuesSay) {
  const Tree tree = grown(1200, 220, 61);  // 1200-1419
  struct Case {
    const char* what;
    Tree tree;
    Misreading misreading;
    Verdict verdict;
    bool has_new_years;
    int32_t new_last_year;
    size_t mends;
    int32_t values_used;
    bool flat;
  };
  // A lost ring puts half the tree a year off: unmended it is ambiguous,
  // mended it dates with its outer ring where it stands.
  const Case cases[] = {
      {"at its years", tree, Misreading::none, Verdict::dated, true, 1419, 0, 220, false},
      {"37 years late", moved(tree, 37), Misreading::none, Verdict::dated, true, 1419, 0, 220, false},
      {"absent at its ends", marked_absent_at_both_ends(tree), Misreading::none, Verdict::dated, true, 1419, 0, 218,
       false},
      {"a ring lost", dating_testing::losing(grown(1150, 200, 62), 1250), Misreading::none, Verdict::ambiguous, true,
       1349, 1, 199, false},
      {"flat", Tree{1200, std::vector<double>(150, 1.0)}, Misreading::none, Verdict::no_match, false, 1349, 0, 150,
       true},
      {"short", Tree{1200, {tree.widths.begin(), tree.widths.begin() + 30}}, Misreading::none, Verdict::too_short,
       false, 1229, 0, 30, false},
      {"tabs", tree, Misreading::tabs, Verdict::no_match, false, 1419, 0, 0, false},
      {"out of sequence", tree, Misreading::out_of_sequence, Verdict::no_match, false, 1419, 0, 0, false},
  };
  for (const Case& c : cases) {
    const SeriesDating d = dated(c.tree, c.misreading);
    EXPECT_EQ(d.id, "T1") << c.what;
    EXPECT_EQ(d.last_year(), c.tree.last_year()) << c.what;
    EXPECT_EQ(d.placement.verdict, c.verdict) << c.what;
    EXPECT_EQ(d.has_new_years(), c.has_new_years) << c.what;
    EXPECT_EQ(d.has_new_years() ? d.new_last_year() : d.last_year(), c.new_last_year) << c.what;
    EXPECT_EQ(d.search.mends.size(), c.mends) << c.what;
    EXPECT_EQ(d.new_count(), d.count + static_cast<int32_t>(c.mends)) << c.what;  // every mend here puts a ring in
    EXPECT_EQ(d.values_used, c.values_used) << c.what;
    // Segments at proposed years exist only when the best place differs from the present one; at
    // shift 0 they would repeat the ones already there.
    EXPECT_EQ(d.segments_proposed.has_value(), d.placement.has_best && d.placement.shift != 0) << c.what;
    EXPECT_EQ(d.flat, c.flat) << c.what;
    // An r at the present years needs readable values that vary, and at least 50 of them: the
    // short tree has 30, and the flat one has 150 but no variation.
    EXPECT_EQ(d.r_here.has_value(), c.misreading == Misreading::none && !c.flat && c.values_used >= 50) << c.what;
    EXPECT_FALSE(d.segments_disagree) << c.what;
    EXPECT_FALSE(d.prepared) << c.what;
  }
}

// A merge is proposed only where its file can hold the sum of the two
// fields: not when the sum is the end marker, nor when it is wider than a
// field.
TEST(SeriesDating, AMendIsProposedOnlyWhereItsFileCanWriteIt) {
  const Tree split = dating_testing::splitting(grown(1150, 200, 62), 1250);
  // One field per width, each holding 500, so merging the two halves of the split ring writes 500
  // + 500 = 1000.
  const std::vector<int64_t> fields(split.widths.size(), 500);
  struct Case {
    const char* what;
    std::optional<dating::FileFields> file;
    size_t mends;
  };
  // The second number is the end marker and the third the largest value a field takes. The sum of
  // 1000 fits under 999999, clashes with a marker of 1000, and exceeds 999; in the last two cases
  // no mend is proposed at all.
  const Case cases[] = {
      {"no file's limits", std::nullopt, 1},
      {"a sum the file holds", dating::FileFields{fields, -9999, 999999}, 1},
      {"the end marker", dating::FileFields{fields, 1000, 999999}, 0},
      {"wider than a field", dating::FileFields{fields, -9999, 999}, 0},
  };
  for (const Case& c : cases) {
    const SeriesDating d =
        dating::date_series({"T1", split.first_year, split.widths, Misreading::none, c.file}, region_master(), {});
    EXPECT_EQ(d.search.mends.size(), c.mends) << c.what;
  }
}

// The trees of the region's master under their names, as a file holds them.
dating::ReferenceMaster region_reference(std::vector<std::vector<double>>& widths) {
  // The vector passed in has to be empty: the widths are appended, but the series are read from
  // its first twelve entries. The starts and seeds are those of region_master(), so tree k begins
  // in 1000 + 35k, for example TREE3 in 1105.
  std::vector<dating::SeriesAsRead> series;
  static const std::string names[] = {"TREE0", "TREE1", "TREE2", "TREE3", "TREE4",  "TREE5",
                                      "TREE6", "TREE7", "TREE8", "TREE9", "TREE10", "TREE11"};
  for (uint32_t k = 0; k < 12; ++k) widths.push_back(dating_testing::tree_widths(1000 + 35 * int32_t(k), 280, 500 + k));
  for (size_t k = 0; k < 12; ++k) series.push_back({names[k], 1000 + 35 * static_cast<int32_t>(k), widths[k]});
  return dating::ReferenceMaster::of_measurements(series);
}

// A tree of the master meets the master of the others; a tree of no name of
// the master, or one not to be dated, meets the whole of it.
TEST(SeriesDating, AgainstAReferenceMasterItsNamesakeIsLeftOut) {
  std::vector<std::vector<double>> widths;
  const dating::ReferenceMaster reference = region_reference(widths);
  const dating::SeriesAsRead tree3{"TREE3", 1105, widths[3]};
  const SeriesDating own = dating::date_series(tree3, reference, {});
  dating::Master without;
  // This is the same dating with the namesake taken out by hand, and its r has to match to the
  // last bit.
  const SeriesDating others = dating::date_series(tree3, reference.master_for("TREE3", without), {});
  EXPECT_TRUE(own.left_out);
  EXPECT_FALSE(own.placement.identical);
  EXPECT_EQ(own.placement.verdict, Verdict::dated);
  EXPECT_EQ(own.placement.r, others.placement.r);
  // The whole master contains this very tree, which raises its r; leaving it out must lower the
  // figure.
  EXPECT_LT(own.placement.r, dating::date_series(tree3, reference.whole(), {}).placement.r);
  // The first series has the right name but was misread, the second has good values under a name
  // the master lacks. Neither causes a tree to be left out.
  for (const dating::SeriesAsRead& series : {dating::SeriesAsRead{"TREE3", 1105, widths[3], Misreading::tabs},
                                             dating::SeriesAsRead{"OAK", 1105, widths[3]}}) {
    EXPECT_FALSE(dating::date_series(series, reference, {}).left_out) << series.id;
  }
}

TEST(SeriesDating, ThePreparationComesBackWhenAsked) {
  const Tree tree = marked_absent_at_both_ends(grown(1200, 220, 61));
  dating::SeriesDatingSettings settings;
  settings.keep_prepared = true;
  const SeriesDating d = dating::date_series({"T1", tree.first_year, tree.widths}, region_master(), settings);
  ASSERT_TRUE(d.prepared);
  // The residuals must equal those of a direct preparation exactly, and the absent first value is
  // counted as left out before the series.
  EXPECT_EQ(d.prepared->residuals, dating::prepare_read_series(tree.first_year, tree.widths).residuals);
  EXPECT_EQ(d.prepared->left_out_before, 1);
}

// What a dating comes to, to hold one against another.
auto outcome(const SeriesDating& d) {
  return std::make_tuple(d.placement.verdict, d.placement.r, d.placement.t, d.placement.best_last_year,
                         d.search.mends.size(), d.search.last_year, d.left_out, d.segments.segments.size());
}

// Series dated on several threads against one master, namesakes among them,
// come to what each comes to alone.
TEST(SeriesDating, SeriesOnSeveralThreadsAreDatedAsAlone) {
  std::vector<std::vector<double>> widths;
  const dating::ReferenceMaster reference = region_reference(widths);
  const Tree lost = dating_testing::losing(grown(1150, 200, 62), 1250);
  // TREE5 appears twice, at its true start of 1175 and 15 years late, so two threads leave out the
  // same tree at once. LOST has no namesake and meets the whole master.
  const std::vector<dating::SeriesAsRead> series = {{"TREE2", 1070, widths[2]}, {"TREE5", 1175, widths[5]},
                                                    {"TREE5", 1190, widths[5]}, {"LOST", lost.first_year, lost.widths},
                                                    {"TREE9", 1315, widths[9]}, {"TREE11", 1385, widths[11]}};
  std::vector<decltype(outcome(SeriesDating{}))> alone;
  for (const dating::SeriesAsRead& s : series) alone.push_back(outcome(dating::date_series(s, reference, {})));
  // One int per series lets the threads write without a lock. A vector<bool> would pack neighbours
  // into shared bytes and make these writes a data race.
  std::vector<int> differ(series.size(), 0);
  std::vector<std::thread> threads;
  for (size_t k = 0; k < series.size(); ++k) {
    // The index is captured by value because the loop changes it while the threads run; the rest
    // is shared by reference and outlives them through the joins below.
    threads.emplace_back([&, k] {
      for (int round = 0; round < 3; ++round)
        differ[k] += outcome(dating::date_series(series[k], reference, {})) != alone[k];
    });
  }
  // The counts may be read only after the joins, which also order the threads' writes before the
  // comparison.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(differ, std::vector<int>(series.size(), 0));
}

}  // namespace

/*
 * Checks the mean correlation between trees, taken over the pairs that share at least 30 years,
 * against one worked out pair by pair. The trees are laid out so that their overlaps fall on both
 * sides of that limit, and the expected mean is built from their detrended indices by Pearson's r
 * and then by Spearman's rho. The library gets the same trees as series indices and must agree on
 * both the number of pairs and the mean.
 */
#include "dating/rbar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "dating/detrend.h"
#include "dating/rank_correlation.h"
#include "region.h"

namespace {

using Values = std::vector<double>;

double pearson_written_out(const Values& x, const Values& y) {
  double mx = 0.0, my = 0.0;
  for (size_t i = 0; i < x.size(); ++i) mx += x[i] / double(x.size()), my += y[i] / double(y.size());
  double sxy = 0.0, sxx = 0.0, syy = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx), syy += (y[i] - my) * (y[i] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

// Seven trees: pairs that share many years, exactly 30, 29, none; one tree
// that does not vary; one with an absent ring.
std::vector<dating::ReadValues> seven_trees() {
  std::vector<dating::ReadValues> trees{{1200, dating_testing::tree_widths(1200, 150, 51)},
                                        {1250, dating_testing::tree_widths(1250, 150, 52)},
                                        {1320, dating_testing::tree_widths(1320, 100, 53)},
                                        {1390, dating_testing::tree_widths(1390, 60, 54)},
                                        {1180, dating_testing::tree_widths(1180, 49, 55)},
                                        {1260, Values(80, 2.0)},
                                        {1100, dating_testing::tree_widths(1100, 60, 56)}};
  // Year 1320, which trees 0, 1 and 2 all cover, so the absent ring falls within counted pairs.
  trees[1].values[70] = 0.0;
  return trees;
}

TEST(Rbar, IsTheMeanROfThePairsWithThirtyYearsInCommon) {
  const std::vector<dating::ReadValues> trees = seven_trees();
  for (dating::Correlation how : {dating::Correlation::pearson, dating::Correlation::spearman}) {
    double sum = 0.0;
    int64_t pairs = 0;
    for (size_t a = 0; a < trees.size(); ++a) {
      for (size_t b = a + 1; b < trees.size(); ++b) {
        // The flat tree shares 80 years with tree 0 and 80 with tree 1, enough to be counted, but
        // its r would divide by zero.
        if (a == 5 || b == 5) continue;  // no variation, no r
        // Each tree is detrended over its whole length before the shared years are picked out;
        // detrending only the overlap could give another index.
        const Values ia = dating::detrend(trees[a].values).index, ib = dating::detrend(trees[b].values).index;
        Values x, y;
        // The range only has to enclose the trees, which lie between 1100 and 1449.
        for (int64_t year = 1000; year < 1600; ++year) {
          const int64_t i = year - trees[a].first_year, j = year - trees[b].first_year;
          if (i < 0 || j < 0 || i >= int64_t(ia.size()) || j >= int64_t(ib.size())) continue;
          x.push_back(ia[i]);
          y.push_back(ib[j]);
        }
        if (x.size() < 30) continue;
        sum += how == dating::Correlation::pearson
                   ? pearson_written_out(x, y)
                   : pearson_written_out(dating::average_ranks(x), dating::average_ranks(y));
        ++pairs;
      }
    }
    std::vector<dating::SeriesIndex> indices;
    for (const dating::ReadValues& t : trees) indices.push_back(dating::series_index(t));
    EXPECT_TRUE(indices[5].values.empty()) << "no variation, no index";
    const dating::Rbar got = dating::rbar(indices, how);
    // 0-1 share 100 years, 1-2 80, 0-2 and 2-3 30; 0-4 only 29, 1-3 10.
    EXPECT_EQ(got.pairs, 4);
    ASSERT_EQ(got.pairs, pairs);
    ASSERT_TRUE(got.value);
    EXPECT_NEAR(*got.value, sum / double(pairs), 1e-12);
  }
  EXPECT_FALSE(dating::rbar({}).value);
  const dating::SeriesIndex two[] = {dating::series_index(trees[0]), dating::series_index(trees[5])};
  // The two trees share 80 years, so it is the lack of variation, not the overlap, that leaves no
  // value.
  EXPECT_FALSE(dating::rbar(two).value) << "no pair with an r";
}

}  // namespace

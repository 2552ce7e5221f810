/*
 * Builds five overlapping ring-width series and holds their summary to figures worked out apart
 * from it. Counts, years and sensitivity are compared with numbers written out here, and the
 * joined parts with direct calls to the functions that make them, under both correlations. The raw
 * widths have to be altered before the prepared series and indices are made from them, since the
 * three must describe the same rings. Further checks cover the order in which pieces of work run,
 * an empty collection and the spread of a few plain numbers.
 */
#include "dating/collection_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "dating/dplr_intercorrelation.h"
#include "dating/series_index.h"
#include "region.h"

namespace {

// The mean over neighbouring years of their difference divided by their mean: widths 1 and 3 give
// 2 / 2 = 1. Two zeros in a row add nothing yet still count in the divisor. Needs at least two
// widths.
double sens1_written_out(const std::vector<double>& w) {
  double sum = 0.0;
  for (size_t t = 1; t < w.size(); ++t) {
    if (w[t] + w[t - 1] > 0.0) sum += std::fabs(w[t] - w[t - 1]) / ((w[t] + w[t - 1]) / 2.0);
  }
  return sum / double(w.size() - 1);
}

TEST(CollectionSummary, GathersTheFiguresOfTheCollection) {
  std::vector<dating::ReadValues> read{{1100, dating_testing::tree_widths(1100, 200, 81)},
                                       {1150, dating_testing::tree_widths(1150, 180, 82)},
                                       {1200, dating_testing::tree_widths(1200, 150, 83)},
                                       {1130, dating_testing::tree_widths(1130, 90, 84)},
                                       {1290, dating_testing::tree_widths(1290, 60, 85)}};
  // An absent ring in 1230, the one that zero_rings must count below.
  read[2].values[30] = 0.0;
  read[2].values[95] *= 5.0;
  std::vector<dating::PreparedSeries> prepared;
  std::vector<dating::SeriesIndex> indices;
  for (const dating::ReadValues& s : read) {
    prepared.push_back(dating::prepare_series(s.first_year, s.values));
    indices.push_back(dating::series_index(s));
  }
  for (dating::Correlation how : {dating::Correlation::pearson, dating::Correlation::spearman}) {
    const dating::CollectionSummary s = dating::summarize_collection(read, prepared, how);
    EXPECT_EQ(s.series, 5);
    // 200 + 180 + 150 + 90 + 60 = 680 rings, or 136 a series. The last year is 1200 + 150 - 1 =
    // 1349, reached by the fifth series too, at 1290 + 60 - 1.
    EXPECT_EQ(s.rings, 680);
    EXPECT_EQ(s.first_year, 1100);
    EXPECT_EQ(s.last_year, 1349);
    EXPECT_DOUBLE_EQ(s.mean_length, 136.0);
    // sens1's mean and sample standard deviation over the series, written out.
    double mean = 0.0, squares = 0.0;
    for (const dating::ReadValues& r : read) mean += sens1_written_out(r.values) / 5.0;
    for (const dating::ReadValues& r : read) squares += std::pow(sens1_written_out(r.values) - mean, 2);
    // A sample standard deviation: the squares of five series are divided by 4.
    EXPECT_NEAR(*s.mean_sensitivity.mean, mean, 1e-14);
    EXPECT_NEAR(*s.mean_sensitivity.sd, std::sqrt(squares / 4.0), 1e-14);
    EXPECT_EQ(s.first_order_autocorrelation.count, 5);
    // The parts, each held to its definition in its own test, chosen and joined.
    const dating::Intercorrelation ic = dating::series_intercorrelation(prepared, how);
    EXPECT_EQ(s.intercorrelation.r, ic.r);
    EXPECT_EQ(s.intercorrelation_spread.mean, ic.mean);
    EXPECT_EQ(s.intercorrelation_spread.count, 5);
    EXPECT_EQ(s.dplr_intercorrelation.r, dating::dplr_intercorrelation(read).r);
    EXPECT_EQ(s.dplr_intercorrelation_spread.mean, dating::dplr_intercorrelation(read).mean);
    EXPECT_EQ(s.rbar.value, dating::rbar(indices, how).value);
    EXPECT_EQ(s.signal.eps, dating::expressed_signal(s.rbar.value, dating::widths_depth(read)).eps);
    EXPECT_EQ(s.with_width.series, dating::widths_depth(read).series);
    EXPECT_EQ(s.zero_rings.rings, 1);
    EXPECT_EQ(s.outliers.size(), dating::residual_outliers(prepared).size());
    EXPECT_EQ(s.master.depth.series, dating::sample_depth(prepared).series);
  }
  // Its dearest parts come out the same in whatever order their pieces run.
  const auto backwards = [](size_t count, const std::function<void(size_t)>& each) {
    for (size_t k = count; k-- > 0;) each(k);
  };
  const dating::CollectionSummary in_turn = dating::summarize_collection(read, prepared);
  const dating::CollectionSummary reversed =
      dating::summarize_collection(read, prepared, dating::Correlation::pearson, backwards);
  EXPECT_EQ(reversed.rbar.value, in_turn.rbar.value);
  EXPECT_EQ(reversed.rbar.pairs, in_turn.rbar.pairs);
  EXPECT_EQ(reversed.dplr_intercorrelation.r, in_turn.dplr_intercorrelation.r);
  EXPECT_EQ(reversed.dplr_intercorrelation.mean, in_turn.dplr_intercorrelation.mean);
  // The two correlations must give different values here, which shows that the choice passed in
  // reaches rbar.
  EXPECT_NE(dating::summarize_collection(read, prepared).rbar.value,
            dating::summarize_collection(read, prepared, dating::Correlation::spearman).rbar.value);
  // With no series the count is 0 and the figures have no value, rather than a 0 that could be
  // taken for a result.
  const dating::CollectionSummary none = dating::summarize_collection({}, {});
  EXPECT_EQ(none.series, 0);
  EXPECT_FALSE(none.mean_sensitivity.mean);
  EXPECT_FALSE(none.signal.eps);
}

TEST(CollectionSummary, SpreadIsTheMeanAndTheSampleStandardDeviation) {
  // The sum is 40 over 8 values, so the mean is 5; the squared distances 9 + 1 + 1 + 1 + 0 + 0 + 4
  // + 16 make 32, divided by 7. A single value has a mean but no standard deviation.
  const dating::Spread s = dating::spread_of(std::vector<double>{2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0});
  EXPECT_EQ(s.count, 8);
  EXPECT_DOUBLE_EQ(*s.mean, 5.0);
  EXPECT_DOUBLE_EQ(*s.sd, std::sqrt(32.0 / 7.0));
  const dating::Spread one = dating::spread_of(std::vector<double>{3.0});
  EXPECT_DOUBLE_EQ(*one.mean, 3.0);
  EXPECT_FALSE(one.sd);
  EXPECT_FALSE(dating::spread_of({}).mean);
}

}  // namespace

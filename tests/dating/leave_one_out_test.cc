#include "dating/leave_one_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "dating/biweight.h"
#include "dating/biweight_without_one.h"
#include "same_master.h"
#include "synthetic.h"

namespace {

using dating::LeaveOneOut;
using dating::Master;
using dating::MeasurementMaster;
using dating::PreparedSeries;

// Agreement to rounding: the two iterations stop within 1e-12 scale units of
// the same fixed point.
constexpr double kRounding = 1e-9;

Master master_without(const std::vector<PreparedSeries>& series, std::vector<size_t> left_out) {
  std::vector<PreparedSeries> others;
  for (size_t k = 0; k < series.size(); ++k) {
    if (std::find(left_out.begin(), left_out.end(), k) == left_out.end()) others.push_back(series[k]);
  }
  return MeasurementMaster(others).master();
}

// Trees deep enough that most years take the quick way, a few shallow years at
// the ends, and one tree with a wild ring that falls outside the weights.
std::vector<PreparedSeries> forest() {
  std::vector<PreparedSeries> series = dating_testing::prepared_trees(3, 70, 6, 250, 1200);
  series[10].residuals[100] = 40.0;
  return series;
}

TEST(LeaveOneOut, EachSeriesLeftOutGivesTheMasterOfTheOthers) {
  const std::vector<PreparedSeries> series = forest();
  LeaveOneOut masters(series);
  for (size_t k = 0; k < series.size(); ++k) {
    const size_t one[] = {k};
    dating_testing::expect_same_master(masters.without(one), master_without(series, {k}), kRounding, k);
  }
  EXPECT_EQ(masters.without({}).values, masters.master().values);
}

TEST(LeaveOneOut, SeveralLeftOutAndTheWholeMasterBetween) {
  const std::vector<PreparedSeries> series = forest();
  LeaveOneOut masters(series);
  const size_t three[] = {4, 40, 4, 69};
  dating_testing::expect_same_master(masters.without(three), master_without(series, {4, 40, 69}), kRounding, 4);
  const size_t beyond[] = {series.size()};
  EXPECT_EQ(masters.without(beyond).values, masters.master().values);
  EXPECT_EQ(masters.without(beyond).present, masters.master().present);
}

// The quick way against the plain one on sets with ties, a zero scale left
// after removal, and outliers on both sides; for the biweight that settles
// and for the one of one step.
TEST(BiweightWithoutOne, AgreesWithThePlainBiweightOfTheRest) {
  std::vector<std::vector<double>> sets = {dating_testing::normals(8, 41), dating_testing::normals(9, 200)};
  std::vector<double> ties(60, 1.0);
  for (size_t i = 0; i < 29; ++i) ties[i] = static_cast<double>(i) / 10.0 - 5.0;
  sets.push_back(ties);
  std::vector<double> wild = dating_testing::normals(10, 90);
  wild[0] = -300.0;
  wild[1] = 55.0;
  wild[2] = 9.5;
  sets.push_back(wild);
  for (std::vector<double>& set : sets) {
    std::sort(set.begin(), set.end());
    const dating::BiweightWithoutOne quick(set, dating::biweight_mean_of_sorted(set));
    for (size_t i = 0; i < set.size(); ++i) {
      std::vector<double> rest = set;
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
      EXPECT_NEAR(quick.without(i), dating::biweight_mean_of_sorted(rest), kRounding) << "set of " << set.size();
      EXPECT_NEAR(quick.one_step_without(i), dating::one_step_biweight_mean_of_sorted(rest), 1e-12)
          << "one step, set of " << set.size();
    }
  }
}

}  // namespace

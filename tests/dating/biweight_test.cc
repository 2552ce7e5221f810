#include "dating/biweight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synthetic.h"

namespace {

using dating::biweight_mean;

// Needs at least one value; an empty vector would give 0 / 0, which is NaN.
double plain_mean(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

// Values mirrored about `centre`, in shuffled order.
std::vector<double> symmetric_about(double centre, std::vector<double> offsets) {
  std::vector<double> v;
  for (double d : offsets) {
    // An offset of 0 adds the centre twice, which keeps the sample symmetric.
    v.push_back(centre + d);
    v.push_back(centre - d);
  }
  std::reverse(v.begin() + static_cast<std::ptrdiff_t>(v.size() / 3), v.end());
  return v;
}

TEST(Biweight, IsThePlainMeanOfSymmetricData) {
  std::vector<double> spread = dating_testing::normals(3, 40);
  // The sign is dropped because the mirroring supplies both sides.
  for (double& d : spread) d = std::fabs(d);
  const std::vector<std::vector<double>> cases = {
      {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0},
      symmetric_about(0.0, {0.5, 1.5, 2.0}),
      symmetric_about(1.25, spread),
      symmetric_about(-40.0, {0.0, 3.0, 8.0, 9.5}),
  };
  for (const std::vector<double>& v : cases) EXPECT_NEAR(biweight_mean(v), plain_mean(v), 1e-12);
}

TEST(Biweight, IsNearThePlainMeanOfDataWithoutOutliers) {
  // Normal values: the two means differ by a small part of the spread.
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    const std::vector<double> v = dating_testing::normals(seed, 500);
    EXPECT_NEAR(biweight_mean(v), plain_mean(v), 0.02) << "seed " << seed;
  }
}

TEST(Biweight, IgnoresOneWildValue) {
  std::vector<double> v = dating_testing::normals(11, 99);
  for (double& x : v) x = 1.0 + 0.1 * x;
  const double clean = biweight_mean(v);
  v.insert(v.begin() + 40, 1000.0);
  // Shows that the wild value matters to a plain mean: 99 values near 1 and one of 1000 average
  // about 10.99.
  ASSERT_GT(plain_mean(v), 10.0);
  EXPECT_NEAR(biweight_mean(v), clean, 0.005);
}

TEST(Biweight, SmallAndTiedSamples) {
  struct Case {
    std::vector<double> values;
    double expected;
  };
  const Case cases[] = {
      {{}, 0.0},
      {{2.5}, 2.5},
      {{5.0, 5.0, 5.0, 9.0}, 5.0},  // more than half equal: no scale, the median
      {{1.0, 3.0}, 2.0},
      {{0.0, 0.0, 0.0}, 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(biweight_mean(c.values), c.expected) << c.values.size() << " values";
}

// The median of values in any order, by sorting a copy.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2.0;
}

TEST(OneStepBiweight, IsOneWeightedMeanAboutTheMedian) {
  const std::vector<double> cases[] = {
      {1.0, 2.0, 3.0, 4.0, 100.0},  // 100 lies beyond the reach and has no weight
      {0.91, 1.13, 0.87, 1.02, 1.40, 0.55, 1.07, 0.99},
      {2.0, 2.0, 2.0, 5.0},  // no spread about the median: only the values at it count
      {3.0, 7.0},
      {4.2},
  };
  for (const std::vector<double>& v : cases) {
    const double m = median(v);
    std::vector<double> distances;
    for (double x : v) distances.push_back(std::fabs(x - m));
    const double reach = 9.0 * median(distances) + 1e-6;
    double weights = 0.0, weighted = 0.0;
    for (double x : v) {
      const double u = (x - m) / reach;
      const double w = std::fabs(u) <= 1.0 ? (1.0 - u * u) * (1.0 - u * u) : 0.0;
      weights += w;
      weighted += w * x;
    }
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(dating::one_step_biweight_mean_of_sorted(sorted), weighted / weights, 1e-15) << v.size() << " values";
  }
  // One step from the median is not the mean that the steps settle at.
  std::vector<double> skewed{0.5, 0.8, 0.9, 1.0, 1.1, 1.6, 2.4};
  EXPECT_GT(std::fabs(dating::one_step_biweight_mean_of_sorted(skewed) - biweight_mean(skewed)), 1e-4);
  EXPECT_EQ(dating::one_step_biweight_mean_of_sorted({}), 0.0);
}

}  // namespace

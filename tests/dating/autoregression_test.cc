/*
 * Holds the autoregressive fit to series whose coefficients are known beforehand and to the
 * equations that define it. Simulated series go through the fit at a fixed order, then through the
 * choice of order by AIC, and last through prewhitening, which turns the chosen model into
 * residuals. The closing test runs the same path through the long model, which must agree exactly
 * with the short one at the same highest order and also reach lags beyond it. The simulated series
 * come from fixed seeds, so tolerances and expected orders belong to those seeds.
 */
#include "dating/autoregression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "synthetic.h"

namespace {

using dating_testing::autoregressive;

struct ArCase {
  const char* name;
  double phi1, phi2;
  int32_t order;
};

const ArCase kArCases[] = {
    {"white noise", 0.0, 0.0, 0},
    {"AR(1)", 0.6, 0.0, 1},
    {"AR(1) negative", -0.4, 0.0, 1},
    {"AR(2)", 0.5, -0.3, 2},
};

TEST(YuleWalker, RecoversTheCoefficientsOfALongSeries) {
  for (const ArCase& c : kArCases) {
    const std::vector<double> x = autoregressive(20240611, 20000, c.phi1, c.phi2);
    // The order is fixed at 2 whatever the case, so the coefficients a case lacks must come out
    // near 0: for AR(1) with 0.6 the fit should give about 0.6 and 0.0.
    const dating::ArModel model = dating::fit_yule_walker(x, 2);
    EXPECT_EQ(model.order, 2) << c.name;
    EXPECT_NEAR(model.phi[0], c.phi1, 0.02) << c.name;
    EXPECT_NEAR(model.phi[1], c.phi2, 0.02) << c.name;
    EXPECT_NEAR(model.innovation_variance, 1.0, 0.03) << c.name;
  }
}

TEST(YuleWalker, AicPicksTheOrderOfTheModel) {
  for (const ArCase& c : kArCases) {
    // One series a case, so the result hangs on seed 4: another seed may well give a higher order,
    // as AIC sometimes does.
    const std::vector<double> x = autoregressive(4, 2000, c.phi1, c.phi2);
    EXPECT_EQ(dating::choose_ar_model(x).order, c.order) << c.name;
  }
}

// AIC over-fits now and then by its nature (a spurious order passes its
// penalty of 2 about one time in six); over many series it must mostly find
// the true order and never one below it.
TEST(YuleWalker, AicFindsTheTrueOrderOfMostSeries) {
  for (const ArCase& c : kArCases) {
    int found = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
      const dating::ArModel model = dating::choose_ar_model(autoregressive(seed, 2000, c.phi1, c.phi2));
      EXPECT_GE(model.order, c.order) << c.name << ", seed " << seed;
      found += model.order == c.order ? 1 : 0;
    }
    EXPECT_GE(found, 65) << c.name;
  }
}

TEST(YuleWalker, TheOrderChosenHasTheSmallestAic) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const std::vector<double> x = autoregressive(seed, 300, 0.3, 0.1);
    const double n = static_cast<double>(x.size());
    int32_t smallest = 0;
    double smallest_aic = 0.0;
    for (int32_t p = 0; p <= dating::kMaxOrder; ++p) {
      // AIC up to a constant: n times the log of the innovation variance, plus 2 for each
      // coefficient. With n = 300 an extra order must lower the variance by about 0.7 % to pay for
      // itself.
      const double aic = n * std::log(dating::fit_yule_walker(x, p).innovation_variance) + 2.0 * p;
      // The strict comparison leaves a tie with the lower order, and p == 0 takes the first value
      // whatever smallest_aic started as.
      if (p == 0 || aic < smallest_aic) {
        smallest = p;
        smallest_aic = aic;
      }
    }
    const dating::ArModel chosen = dating::choose_ar_model(x);
    EXPECT_EQ(chosen.order, smallest) << "seed " << seed;
    // Compared exactly, without a tolerance: choosing an order must leave the same coefficients as
    // fitting that order directly.
    EXPECT_EQ(chosen.phi, dating::fit_yule_walker(x, smallest).phi) << "seed " << seed;
  }
}

TEST(YuleWalker, LevinsonDurbinSolvesTheYuleWalkerEquations) {
  // For AR(3) the coefficients solve sum_j phi_j c_|k-j| = c_k, k = 1..3.
  const std::vector<double> x = autoregressive(99, 500, 0.3, 0.2);
  const dating::ArModel model = dating::fit_yule_walker(x, 3);
  ASSERT_EQ(model.order, 3);
  double c[4] = {};
  for (size_t k = 0; k < 4; ++k) {
    // The autocovariance at lag k has n - k products but is divided by n at every lag. The fit
    // must use the same divisor, or the equations below would not hold to 1e-12.
    for (size_t t = 0; t + k < x.size(); ++t) c[k] += (x[t] - model.mean) * (x[t + k] - model.mean);
    c[k] /= static_cast<double>(x.size());
  }
  for (int k = 1; k <= 3; ++k) {
    double lhs = 0.0;
    // phi_j is stored at j - 1. For k = 1 the sum is phi_1 c_0 + phi_2 c_1 + phi_3 c_2, which must
    // give back c_1.
    for (int j = 1; j <= 3; ++j) lhs += model.phi[static_cast<size_t>(j - 1)] * c[std::abs(k - j)];
    EXPECT_NEAR(lhs, c[k], 1e-12) << "k " << k;
  }
  EXPECT_NEAR(model.innovation_variance, c[0] - model.phi[0] * c[1] - model.phi[1] * c[2] - model.phi[2] * c[3], 1e-12);
}

TEST(Prewhiten, ResidualsAreTheInnovationsFromTheOrderOn) {
  const std::vector<double> e = dating_testing::normals(5, 3000);
  std::vector<double> x(e.size());
  // AR(1) about a mean of 1.0. The first value has no predecessor and is just 1.0 + e[0].
  for (size_t t = 0; t < x.size(); ++t) x[t] = 1.0 + e[t] + (t ? 0.7 * (x[t - 1] - 1.0) : 0.0);
  const dating::Prewhitened p = dating::prewhiten(x);
  ASSERT_EQ(p.model.order, 1);
  ASSERT_EQ(p.residuals.size(), x.size() - 1);
  for (size_t i = 0; i < p.residuals.size(); ++i) {
    const double expected = (x[i + 1] - p.model.mean) - p.model.phi[0] * (x[i] - p.model.mean);
    // Order 1 uses up the first value, so residual i belongs to x[i + 1]. Against the fitted mean
    // and coefficient it must be exact but for rounding; against the true innovation it is only
    // close, because the fit does not hit 1.0 and 0.7 exactly.
    ASSERT_NEAR(p.residuals[i], expected, 1e-12) << "residual " << i;
    ASSERT_NEAR(p.residuals[i], e[i + 1], 0.15) << "residual " << i;
  }
}

TEST(Prewhiten, ShortAndConstantSeries) {
  struct Case {
    std::vector<double> values;
    size_t residuals;
  };
  // A series of n values leaves n - order residuals, so these counts ask for order 0 throughout.
  // For {1, 3} the mean is 2, c_0 = 1 and c_1 = -0.5; order 1 would give a variance of 0.75 and an
  // AIC of 2 ln 0.75 + 2, about 1.42, which loses to the 0 of order 0.
  const Case cases[] = {{{}, 0}, {{4.0}, 1}, {{2.0, 2.0, 2.0, 2.0, 2.0}, 5}, {{0.0, 0.0, 0.0}, 3}, {{1.0, 3.0}, 2}};
  for (const Case& c : cases) {
    const dating::Prewhitened p = dating::prewhiten(c.values);
    EXPECT_EQ(p.residuals.size(), c.residuals) << c.values.size() << " values";
    for (double r : p.residuals) EXPECT_TRUE(std::isfinite(r));
    // Without variation the autocovariances are 0 and there is nothing to divide by or take the
    // log of, so the model has to stay at order 0 and the residuals be exactly 0.
    if (dating::without_variation(c.values)) {
      EXPECT_EQ(p.model.order, 0);
      for (double r : p.residuals) EXPECT_EQ(r, 0.0);
    }
  }
}

}  // namespace

namespace {

TEST(LongArModel, TakesTheRuleOfDatingToHigherOrders) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    const std::vector<double> x = autoregressive(seed, 300, 0.3, 0.1);
    const dating::ArModel short_model = dating::choose_ar_model(x);
    const dating::LongArModel long_model = dating::choose_long_ar_model(x, dating::kMaxOrder);
    ASSERT_EQ(long_model.order, short_model.order) << "seed " << seed;
    for (int32_t j = 0; j < short_model.order; ++j) EXPECT_EQ(long_model.phi[j], short_model.phi[j]) << seed;
    EXPECT_EQ(dating::ar_residuals(x, long_model), dating::prewhiten(x).residuals) << "seed " << seed;
  }
  // x_t = 0.5 x_(t-6) + e_t: only an order of 6 or more sees its memory.
  const std::vector<double> e = dating_testing::normals(8, 3000);
  std::vector<double> x(e.size());
  for (size_t t = 0; t < x.size(); ++t) x[t] = e[t] + (t >= 6 ? 0.5 * x[t - 6] : 0.0);
  const dating::LongArModel model = dating::choose_long_ar_model(x, 12);
  ASSERT_GE(model.order, 6);
  EXPECT_NEAR(model.phi[5], 0.5, 0.05);
  const std::vector<double> residuals = dating::ar_residuals(x, model);
  ASSERT_EQ(residuals.size(), x.size() - static_cast<size_t>(model.order));
  // Steps of 97 check a sample of the residuals. The one for x[t] stands at t - order, since the
  // first order values have no full history.
  for (size_t t = static_cast<size_t>(model.order); t < x.size(); t += 97) {
    double expected = x[t] - model.mean;
    for (int32_t j = 1; j <= model.order; ++j) expected -= model.phi[j - 1] * (x[t - j] - model.mean);
    EXPECT_NEAR(residuals[t - model.order], expected, 1e-12) << t;
  }
  // Three values allow an order of 2 at most, though 30 is asked for.
  EXPECT_LE(dating::choose_long_ar_model(std::vector<double>{1.0, 2.0, 1.5}, 30).order, 2) << "below n";
}

}  // namespace

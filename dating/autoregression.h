#pragma once
// Prewhitening: the residuals of an autoregressive model of a series, which
// keep the year-to-year changes and drop the memory that growth carries from
// one year into the next.
//
// The model x_t - m = sum_j phi_j (x_(t-j) - m) + e_t is fitted by Yule-Walker
// with the biased autocovariances c_k = (1/n) sum_t (x_t - m)(x_(t+k) - m),
// solved by Levinson-Durbin. Its order p, from 0 to kMaxOrder, is the one with
// the smallest AIC(p) = n ln(s2_p) + 2p, where s2_p is the model's innovation
// variance and n the number of values; a tie goes to the lower order.
// Dating keeps to kMaxOrder; a model of higher orders is there for the
// series intercorrelation as R's dplR computes it (up to 10 log10 n).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dating {

inline constexpr int32_t kMaxOrder = 3;

struct ArModel {
  int32_t order = 0;
  std::array<double, kMaxOrder> phi{};  // phi[j - 1] weighs x_(t-j)
  double innovation_variance = 0.0;     // s2_p
  double mean = 0.0;                    // m
};

// The model of exactly `order` (0..kMaxOrder, and below the number of values;
// a larger order is lowered). Recursion stops early at a perfect fit.
ArModel fit_yule_walker(std::span<const double> values, int32_t order);

// The model of the order AIC picks. A series without variation gets order 0.
ArModel choose_ar_model(std::span<const double> values);

// The same from the autocovariances c_0 .. c_order (each divided by n) of n
// values of mean `mean`, order at most kMaxOrder and below n.
ArModel model_by_aic(const std::array<double, kMaxOrder + 1>& c, int32_t order, double n, double mean);

struct Prewhitened {
  ArModel model;
  // residuals[i] belongs to values[model.order + i]: the first `order` values
  // have no residual. A series without variation has residuals of 0.
  std::vector<double> residuals;
};

Prewhitened prewhiten(std::span<const double> values);

// A model of any order, its coefficients as many as its order.
struct LongArModel {
  int32_t order = 0;
  std::vector<double> phi;  // phi[j - 1] weighs x_(t-j)
  double innovation_variance = 0.0;
  double mean = 0.0;
};

// The model of the order from 0 to max_order (and below the number of
// values) that AIC picks, by the same fit and rule as choose_ar_model.
LongArModel choose_long_ar_model(std::span<const double> values, int32_t max_order);

// The residuals x_t - m - sum_j phi_j (x_(t-j) - m) from t = order on, as in
// Prewhitened; all 0 for values without variation.
std::vector<double> ar_residuals(std::span<const double> values, const LongArModel& model);

// True when the values do not vary: every one equal, to within what the
// rounding of a division leaves (a constant series divided by its own curve).
bool without_variation(std::span<const double> values);

}  // namespace dating

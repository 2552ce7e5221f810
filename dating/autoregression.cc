#include "dating/autoregression.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace dating {
namespace {

// Values whose spread is below this share of their size count as constant.
constexpr double kConstantSpread = 1e-9;

double mean_of(std::span<const double> values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// c_0 .. c_order, each divided by n, into `c` (as long as order + 1).
void autocovariances(std::span<const double> values, double mean, std::span<double> c) {
  const size_t n = values.size();
  for (size_t k = 0; k < c.size(); ++k) {
    double sum = 0.0;
    for (size_t t = 0; t + k < n; ++t) sum += (values[t] - mean) * (values[t + k] - mean);
    c[k] = sum / static_cast<double>(n);
  }
}

// `order` within 0 .. max_order and below the number of values.
int32_t usable_order(std::span<const double> values, int32_t order, int32_t max_order) {
  const auto below_count = static_cast<int32_t>(std::min<size_t>(values.size(), static_cast<size_t>(max_order) + 1)) -
                           1;
  return std::clamp(order, int32_t{0}, std::max(below_count, int32_t{0}));
}

// Room for k coefficients: a vector grows, the array of dating's orders has it.
void make_room(std::vector<double>& phi, size_t k) { phi.resize(k, 0.0); }
void make_room(std::array<double, kMaxOrder>&, size_t) {}

// Levinson-Durbin over c for a model of either kind (ArModel, LongArModel),
// calling `step(model)` after order 0 and after each order it reaches; it
// stops where the innovation variance reaches zero.
template <typename Model, typename Covariances, typename Step>
void levinson_durbin(const Covariances& c, int32_t order, double mean, Step step) {
  Model model;
  model.mean = mean;
  model.innovation_variance = c[0];
  step(model);
  for (size_t k = 1; k <= static_cast<size_t>(order) && model.innovation_variance > 0.0; ++k) {
    double numerator = c[k];
    for (size_t j = 1; j < k; ++j) numerator -= model.phi[j - 1] * c[k - j];
    const double kappa = numerator / model.innovation_variance;
    auto next = model.phi;
    make_room(next, k);
    for (size_t j = 1; j < k; ++j) next[j - 1] -= kappa * model.phi[k - j - 1];
    next[k - 1] = kappa;
    model.phi = std::move(next);
    model.order = static_cast<int32_t>(k);
    model.innovation_variance = std::max(0.0, model.innovation_variance * (1.0 - kappa * kappa));
    step(model);
  }
}

// The model of the order from 0 to `order` with the smallest AIC, over c.
template <typename Model, typename Covariances>
Model least_aic(const Covariances& c, int32_t order, double mean, double n) {
  Model best;
  best.mean = mean;
  double best_aic = 0.0;
  levinson_durbin<Model>(c, order, mean, [&](const Model& m) {
    if (!(m.innovation_variance > 0.0)) return;
    const double aic = n * std::log(m.innovation_variance) + 2.0 * m.order;
    if (m.order == 0 || aic < best_aic) {
      best = m;
      best_aic = aic;
    }
  });
  return best;
}

// The residuals of a model of either kind into `residuals` (values.size() - order of them).
template <typename Model>
void residuals_of(std::span<const double> values, const Model& model, std::vector<double>& residuals) {
  const auto p = static_cast<size_t>(model.order);
  if (without_variation(values)) return;
  for (size_t t = p; t < values.size(); ++t) {
    double e = values[t] - model.mean;
    for (size_t j = 1; j <= p; ++j) e -= model.phi[j - 1] * (values[t - j] - model.mean);
    residuals[t - p] = e;
  }
}

}  // namespace

bool without_variation(std::span<const double> values) {
  if (values.empty()) return true;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const double size = std::max(std::fabs(*low), std::fabs(*high));
  // The bound is relative: 1000 and 1000.0000005 count as equal. All zeros give 0 > 0, which is
  // false, so they count too.
  return !(*high - *low > kConstantSpread * size);
}

ArModel fit_yule_walker(std::span<const double> values, int32_t order) {
  order = usable_order(values, order, kMaxOrder);
  const double mean = mean_of(values);
  std::array<double, kMaxOrder + 1> c{};
  autocovariances(values, mean, std::span<double>(c).first(static_cast<size_t>(order) + 1));
  ArModel fitted;
  levinson_durbin<ArModel>(c, order, mean, [&](const ArModel& m) { fitted = m; });
  return fitted;
}

ArModel choose_ar_model(std::span<const double> values) {
  ArModel constant;
  constant.mean = mean_of(values);
  if (without_variation(values)) return constant;
  const int32_t order = usable_order(values, kMaxOrder, kMaxOrder);
  std::array<double, kMaxOrder + 1> c{};
  autocovariances(values, constant.mean, std::span<double>(c).first(static_cast<size_t>(order) + 1));
  return model_by_aic(c, order, static_cast<double>(values.size()), constant.mean);
}

ArModel model_by_aic(const std::array<double, kMaxOrder + 1>& c, int32_t order, double n, double mean) {
  return least_aic<ArModel>(c, order, mean, n);
}

Prewhitened prewhiten(std::span<const double> values) {
  Prewhitened result{choose_ar_model(values), {}};
  const auto p = static_cast<size_t>(result.model.order);
  if (values.size() <= p) return result;
  result.residuals.assign(values.size() - p, 0.0);
  residuals_of(values, result.model, result.residuals);
  return result;
}

LongArModel choose_long_ar_model(std::span<const double> values, int32_t max_order) {
  LongArModel constant;
  constant.mean = mean_of(values);
  if (without_variation(values)) return constant;
  const int32_t order = usable_order(values, max_order, std::max(max_order, int32_t{0}));
  std::vector<double> c(static_cast<size_t>(order) + 1, 0.0);
  autocovariances(values, constant.mean, c);
  return least_aic<LongArModel>(c, order, constant.mean, static_cast<double>(values.size()));
}

std::vector<double> ar_residuals(std::span<const double> values, const LongArModel& model) {
  const auto p = static_cast<size_t>(model.order);
  if (values.size() <= p) return {};
  std::vector<double> residuals(values.size() - p, 0.0);
  residuals_of(values, model, residuals);
  return residuals;
}

}  // namespace dating

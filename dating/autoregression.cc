#include "dating/autoregression.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dating {
namespace {

// Values whose spread is below this share of their size count as constant.
constexpr double kConstantSpread = 1e-9;

double mean_of(std::span<const double> values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// c_0 .. c_order, each divided by n.
std::array<double, kMaxOrder + 1> autocovariances(std::span<const double> values, double mean, int32_t order) {
  std::array<double, kMaxOrder + 1> c{};
  const size_t n = values.size();
  for (int32_t k = 0; k <= order; ++k) {
    double sum = 0.0;
    for (size_t t = 0; t + static_cast<size_t>(k) < n; ++t) {
      sum += (values[t] - mean) * (values[t + static_cast<size_t>(k)] - mean);
    }
    c[static_cast<size_t>(k)] = sum / static_cast<double>(n);
  }
  return c;
}

int32_t usable_order(std::span<const double> values, int32_t order) {
  const auto below_count = static_cast<int32_t>(std::min<size_t>(values.size(), kMaxOrder + 1)) - 1;
  return std::clamp(order, int32_t{0}, std::max(below_count, int32_t{0}));
}

// Levinson-Durbin over c, calling `step(model)` after order 0 and after each
// order it reaches; it stops where the innovation variance reaches zero.
template <typename Step>
void levinson_durbin(const std::array<double, kMaxOrder + 1>& c, int32_t order, double mean, Step step) {
  ArModel model;
  model.mean = mean;
  model.innovation_variance = c[0];
  step(model);
  for (int32_t k = 1; k <= order && model.innovation_variance > 0.0; ++k) {
    double numerator = c[static_cast<size_t>(k)];
    for (int32_t j = 1; j < k; ++j) numerator -= model.phi[static_cast<size_t>(j - 1)] * c[static_cast<size_t>(k - j)];
    const double kappa = numerator / model.innovation_variance;
    std::array<double, kMaxOrder> next = model.phi;
    for (int32_t j = 1; j < k; ++j) {
      next[static_cast<size_t>(j - 1)] -= kappa * model.phi[static_cast<size_t>(k - j - 1)];
    }
    next[static_cast<size_t>(k - 1)] = kappa;
    model.phi = next;
    model.order = k;
    model.innovation_variance = std::max(0.0, model.innovation_variance * (1.0 - kappa * kappa));
    step(model);
  }
}

}  // namespace

bool without_variation(std::span<const double> values) {
  if (values.empty()) return true;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const double size = std::max(std::fabs(*low), std::fabs(*high));
  return !(*high - *low > kConstantSpread * size);
}

ArModel fit_yule_walker(std::span<const double> values, int32_t order) {
  order = usable_order(values, order);
  const double mean = mean_of(values);
  ArModel fitted;
  levinson_durbin(autocovariances(values, mean, order), order, mean, [&](const ArModel& m) { fitted = m; });
  return fitted;
}

ArModel choose_ar_model(std::span<const double> values) {
  const double mean = mean_of(values);
  if (without_variation(values)) {
    ArModel flat;
    flat.mean = mean;
    return flat;
  }
  const int32_t order = usable_order(values, kMaxOrder);
  return model_by_aic(autocovariances(values, mean, order), order, static_cast<double>(values.size()), mean);
}

ArModel model_by_aic(const std::array<double, kMaxOrder + 1>& c, int32_t order, double n, double mean) {
  ArModel best;
  best.mean = mean;
  double best_aic = 0.0;
  levinson_durbin(c, order, mean, [&](const ArModel& m) {
    if (!(m.innovation_variance > 0.0)) return;
    const double aic = n * std::log(m.innovation_variance) + 2.0 * m.order;
    if (m.order == 0 || aic < best_aic) {
      best = m;
      best_aic = aic;
    }
  });
  return best;
}

Prewhitened prewhiten(std::span<const double> values) {
  Prewhitened result{choose_ar_model(values), {}};
  const ArModel& model = result.model;
  const auto p = static_cast<size_t>(model.order);
  if (values.size() <= p) return result;
  result.residuals.assign(values.size() - p, 0.0);
  if (without_variation(values)) return result;
  for (size_t t = p; t < values.size(); ++t) {
    double e = values[t] - model.mean;
    for (size_t j = 1; j <= p; ++j) e -= model.phi[j - 1] * (values[t - j] - model.mean);
    result.residuals[t - p] = e;
  }
  return result;
}

}  // namespace dating

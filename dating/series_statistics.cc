/*
 * Computes plain statistics from the widths of one series, and the agreement of a collection from
 * its prepared series. For the latter, each series is scored against a master that leaves it out,
 * and the scores that exist are averaged. The overloads share these steps, so a caller can supply
 * masters already made or run the parts itself.
 */
#include "dating/series_statistics.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "dating/leave_one_out.h"
#include "dating/position_score.h"

namespace dating {

namespace {

// Year i has a value.
bool has(std::span<const uint8_t> present, size_t i) { return present.empty() || present[i] != 0; }

}  // namespace

double mean_sensitivity(std::span<const double> widths, std::span<const uint8_t> present) {
  double sum = 0.0;
  size_t pairs = 0;
  for (size_t t = 1; t < widths.size(); ++t) {
    if (!has(present, t) || !has(present, t - 1)) continue;
    ++pairs;
    const double both = widths[t] + widths[t - 1];
    // A pair of zeros adds nothing but is already counted, which avoids 0 / 0. Widths 1, 3, 0, 0
    // add 1, 2 and 0 over 3 pairs, giving 1.
    if (both != 0.0) sum += std::fabs(2.0 * (widths[t] - widths[t - 1]) / both);
  }
  return pairs > 0 ? sum / static_cast<double>(pairs) : 0.0;
}

double first_order_autocorrelation(std::span<const double> widths, std::span<const uint8_t> present) {
  double mean = 0.0;
  size_t count = 0;
  for (size_t t = 0; t < widths.size(); ++t) {
    if (!has(present, t)) continue;
    mean += widths[t];
    ++count;
  }
  if (count < 2) return 0.0;
  mean /= static_cast<double>(count);
  double lagged = 0.0;
  double squares = 0.0;
  for (size_t t = 0; t < widths.size(); ++t) {
    if (!has(present, t)) continue;
    squares += (widths[t] - mean) * (widths[t] - mean);
    // For 1, 2, 3, 4 the mean is 2.5, the products sum to 1.25 and the squares to 5, giving 0.25.
    if (t + 1 < widths.size() && has(present, t + 1)) lagged += (widths[t] - mean) * (widths[t + 1] - mean);
  }
  return squares > 0.0 ? lagged / squares : 0.0;
}

SeriesStatistics series_statistics(std::span<const double> widths) {
  SeriesStatistics s;
  s.ar_order = prepare_series(0, widths).order;
  s.mean_sensitivity = mean_sensitivity(widths);
  s.first_order_autocorrelation = first_order_autocorrelation(widths);
  double sum = 0.0;
  for (double w : widths) {
    sum += w;
    if (w == 0.0) ++s.zero_rings;
  }
  s.mean_width = widths.empty() ? 0.0 : sum / static_cast<double>(widths.size());
  return s;
}

Intercorrelation series_intercorrelation(std::span<const PreparedSeries> series, Correlation how,
                                         const EachIndex& each) {
  // The quick master without one series: rebuilding each year without it
  // for every series would cost the square of their number.
  return series_intercorrelation(series, LeaveOneOut(series, each), how, each);
}

Intercorrelation series_intercorrelation(std::span<const PreparedSeries> series, const LeaveOneOut& masters,
                                         Correlation how, const EachIndex& each) {
  std::vector<std::optional<double>> r(series.size());
  // Each call writes only its own slot of a vector sized beforehand, so calls need no order among
  // them, but all must have finished when each returns, because r is moved next.
  each(series.size(), [&](size_t k) { r[k] = r_with_the_others(series, masters, k, how); });
  return intercorrelation_of(std::move(r));
}

std::optional<double> r_with_the_others(std::span<const PreparedSeries> series, const LeaveOneOut& masters, size_t k,
                                        Correlation how) {
  const size_t left_out[] = {k};
  // Leaving k out keeps the series from being correlated with itself; 3 is the least overlap asked
  // for.
  const auto score = score_at(series[k], 0, masters.without(left_out), 3, how);
  return score ? std::optional<double>(score->r) : std::nullopt;
}

Intercorrelation intercorrelation_of(std::vector<std::optional<double>> r) {
  Intercorrelation out{std::move(r), std::nullopt};
  double sum = 0.0;
  int64_t count = 0;
  for (const std::optional<double>& one : out.r) {
    if (!one) continue;
    sum += *one;
    ++count;
  }
  if (count > 0) out.mean = sum / static_cast<double>(count);
  return out;
}

}  // namespace dating

#include "dating/dplr_intercorrelation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "dating/autoregression.h"
#include "dating/biweight.h"
#include "dating/rank_correlation.h"

namespace dating {
namespace {

// A series after steps 1 and 2: values[i] belongs to first_year + i.
struct Whitened {
  int64_t first_year = 0;
  std::vector<double> values;
};

Whitened whitened(const ReadValues& series) {
  const std::vector<double>& w = series.values;
  double sum = 0.0;
  for (double x : w) sum += x;
  const double mean = w.empty() ? 0.0 : sum / static_cast<double>(w.size());
  if (!(mean > 0.0) || !std::isfinite(mean)) return {};
  std::vector<double> relative(w.size());
  for (size_t i = 0; i < w.size(); ++i) relative[i] = w[i] / mean;
  if (without_variation(relative)) return {};
  const LongArModel model = choose_long_ar_model(relative, dplr_max_ar_order(relative.size()));
  Whitened out{int64_t{series.first_year} + model.order, ar_residuals(relative, model)};
  for (double& e : out.values) e += model.mean;
  return out;
}

// One value of one series in one year.
struct YearEntry {
  double value = 0.0;
  size_t series = 0;
};

// Every series' values, year by year from `first_year`, each year in rising order.
struct YearTable {
  int64_t first_year = 0;
  std::vector<std::vector<YearEntry>> years;
};

YearTable year_table(const std::vector<Whitened>& series) {
  int64_t first = std::numeric_limits<int64_t>::max(), end = std::numeric_limits<int64_t>::min();
  for (const Whitened& s : series) {
    if (s.values.empty()) continue;
    first = std::min(first, s.first_year);
    end = std::max(end, s.first_year + static_cast<int64_t>(s.values.size()));
  }
  YearTable table;
  if (first >= end) return table;
  table.first_year = first;
  table.years.resize(static_cast<size_t>(end - first));
  for (size_t k = 0; k < series.size(); ++k) {
    const auto from = static_cast<size_t>(series[k].first_year - first);
    for (size_t i = 0; i < series[k].values.size(); ++i) table.years[from + i].push_back({series[k].values[i], k});
  }
  for (std::vector<YearEntry>& year : table.years) {
    std::sort(year.begin(), year.end(), [](const YearEntry& a, const YearEntry& b) { return a.value < b.value; });
  }
  return table;
}

// rho of series k with the master of the others, over the years both have.
std::optional<double> rho_with_others(const Whitened& s, size_t k, const YearTable& table) {
  std::vector<double> own, master, others;
  const auto from = static_cast<size_t>(s.first_year - table.first_year);
  for (size_t i = 0; i < s.values.size(); ++i) {
    others.clear();
    for (const YearEntry& e : table.years[from + i]) {
      if (e.series != k) others.push_back(e.value);
    }
    if (others.empty()) continue;
    own.push_back(s.values[i]);
    master.push_back(one_step_biweight_mean_of_sorted(others));
  }
  return spearman_rho(own, master);
}

}  // namespace

int32_t dplr_max_ar_order(size_t n) {
  if (n < 2) return 0;
  const auto by_length = static_cast<int64_t>(std::floor(10.0 * std::log10(static_cast<double>(n))));
  return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(n) - 1, by_length));
}

Intercorrelation dplr_intercorrelation(std::span<const ReadValues> series) {
  std::vector<Whitened> prepared;
  for (const ReadValues& s : series) prepared.push_back(whitened(s));
  const YearTable table = year_table(prepared);
  Intercorrelation out;
  double sum = 0.0;
  int64_t count = 0;
  for (size_t k = 0; k < prepared.size(); ++k) {
    out.r.push_back(prepared[k].values.empty() ? std::nullopt : rho_with_others(prepared[k], k, table));
    if (!out.r.back()) continue;
    sum += *out.r.back();
    ++count;
  }
  if (count > 0) out.mean = sum / static_cast<double>(count);
  return out;
}

}  // namespace dating

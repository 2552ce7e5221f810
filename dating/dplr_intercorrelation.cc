#include "dating/dplr_intercorrelation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "dating/autoregression.h"
#include "dating/biweight.h"
#include "dating/biweight_without_one.h"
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

// Every series' values year by year from `first_year`, each year's in rising
// order, with the one-step biweight of each year without any one of them.
class YearTable {
 public:
  // The years are sorted and their biweights made on `each`.
  YearTable(const std::vector<Whitened>& series, const EachIndex& each);
  YearTable(const YearTable&) = delete;  // its means look into its own values
  YearTable& operator=(const YearTable&) = delete;

  // The master of all but series k in year `year` (from first_year), where
  // its value is its i-th: nothing where no other series has the year.
  std::optional<double> without(size_t k, size_t i, int64_t year) const {
    const auto y = static_cast<size_t>(year - first_year_);
    if (values_[y].size() < 2) return std::nullopt;
    return means_[y]->one_step_without(rank_[k][i]);
  }

 private:
  int64_t first_year_ = 0;
  std::vector<std::vector<double>> values_;
  std::vector<std::optional<BiweightWithoutOne>> means_;  // over values_, one a year
  std::vector<std::vector<uint32_t>> rank_;               // rank_[k][i]: of series k's value i among its year's
};

YearTable::YearTable(const std::vector<Whitened>& series, const EachIndex& each) : rank_(series.size()) {
  int64_t first = std::numeric_limits<int64_t>::max(), end = std::numeric_limits<int64_t>::min();
  for (const Whitened& s : series) {
    if (s.values.empty()) continue;
    first = std::min(first, s.first_year);
    end = std::max(end, s.first_year + static_cast<int64_t>(s.values.size()));
  }
  if (first >= end) return;
  first_year_ = first;
  std::vector<std::vector<YearEntry>> years(static_cast<size_t>(end - first));
  for (size_t k = 0; k < series.size(); ++k) {
    rank_[k].resize(series[k].values.size());
    const auto from = static_cast<size_t>(series[k].first_year - first);
    for (size_t i = 0; i < series[k].values.size(); ++i) years[from + i].push_back({series[k].values[i], k});
  }
  values_.resize(years.size());
  means_.resize(years.size());
  // Each value is in one year alone: the years write apart.
  each(years.size(), [&](size_t y) {
    std::sort(years[y].begin(), years[y].end(),
              [](const YearEntry& a, const YearEntry& b) { return a.value < b.value; });
    for (size_t e = 0; e < years[y].size(); ++e) {
      const YearEntry& entry = years[y][e];
      rank_[entry.series][static_cast<size_t>(first + static_cast<int64_t>(y) - series[entry.series].first_year)] =
          static_cast<uint32_t>(e);
      values_[y].push_back(entry.value);
    }
    means_[y].emplace(values_[y], one_step_biweight_mean_of_sorted(values_[y]));
  });
}

// rho of series k with the master of the others, over the years both have.
std::optional<double> rho_with_others(const Whitened& s, size_t k, const YearTable& table) {
  std::vector<double> own, master;
  for (size_t i = 0; i < s.values.size(); ++i) {
    const std::optional<double> m = table.without(k, i, s.first_year + static_cast<int64_t>(i));
    if (!m) continue;
    own.push_back(s.values[i]);
    master.push_back(*m);
  }
  return spearman_rho(own, master);
}

}  // namespace

int32_t dplr_max_ar_order(size_t n) {
  if (n < 2) return 0;
  const auto by_length = static_cast<int64_t>(std::floor(10.0 * std::log10(static_cast<double>(n))));
  return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(n) - 1, by_length));
}

Intercorrelation dplr_intercorrelation(std::span<const ReadValues> series, const EachIndex& each) {
  std::vector<Whitened> prepared(series.size());
  each(series.size(), [&](size_t k) { prepared[k] = whitened(series[k]); });
  const YearTable table(prepared, each);
  Intercorrelation out;
  out.r.resize(prepared.size());
  each(prepared.size(), [&](size_t k) {
    if (!prepared[k].values.empty()) out.r[k] = rho_with_others(prepared[k], k, table);
  });
  double sum = 0.0;
  int64_t count = 0;
  for (const std::optional<double>& r : out.r) {
    if (!r) continue;
    sum += *r;
    ++count;
  }
  if (count > 0) out.mean = sum / static_cast<double>(count);
  return out;
}

}  // namespace dating

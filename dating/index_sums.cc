/*
 * Fits the autoregressive model of an index with one mend in it, without summing the whole index
 * again for each mend. The constructor lays down running sums of the index and of its lagged
 * products; mended_model then draws the mean and each autocovariance from pieces of them, reading
 * the mended index itself only beside the ring made.
 */
#include "dating/index_sums.h"

#include <algorithm>

namespace dating {

IndexSums::IndexSums(std::span<const double> index) : index_(index), sum_(index.size() + 1, 0.0) {
  const size_t n = index.size();
  for (size_t t = 0; t < n; ++t) sum_[t + 1] = sum_[t] + index[t];
  for (size_t k = 0; k <= kMaxOrder; ++k) {
    // A lag as long as the index or longer has no pairs, and its table is a single 0.
    const size_t pairs = n > k ? n - k : 0;
    products_[k].assign(pairs + 1, 0.0);
    for (size_t t = 0; t < pairs; ++t) products_[k][t + 1] = products_[k][t] + index[t] * index[t + k];
  }
}

// Places after the ring made lie offset() further on in the running sums. With made 5 and offset
// -1, places [3, 8) are sum_[5] - sum_[3], the value made, and sum_[7] - sum_[5].
double IndexSums::sum(const MendedIndex& m, size_t from, size_t to) const {
  const size_t made = m.made();
  double s = 0.0;
  if (from < std::min(to, made)) s += sum_[std::min(to, made)] - sum_[from];
  if (from <= made && made < to) s += m.made_value;
  const size_t after = std::max(from, made + 1);
  if (after < to) {
    s += sum_[static_cast<size_t>(static_cast<int64_t>(to) + m.offset())] -
         sum_[static_cast<size_t>(static_cast<int64_t>(after) + m.offset())];
  }
  return s;
}

double IndexSums::lagged_products(const MendedIndex& m, size_t lag) const {
  const size_t made = m.made(), size = m.size(), n = index_.size();
  const std::vector<double>& p = products_[lag];
  // Pairs wholly before the ring made, pairs wholly after it, and those that reach across it.
  double s = made > lag ? p[made - lag] : 0.0;
  const auto after = static_cast<size_t>(static_cast<int64_t>(made) + 1 + m.offset());
  if (after + lag < n) s += p[n - lag] - p[after];
  // At most lag + 1 pairs touch or span the ring made, so the cost does not grow with the index.
  for (size_t t = made >= lag ? made - lag : 0; t <= made && t + lag < size; ++t) s += m[t] * m[t + lag];
  return s;
}

ArModel IndexSums::mended_model(const MendedIndex& m) const {
  const size_t size = m.size();
  const auto order = static_cast<int32_t>(std::min<size_t>(kMaxOrder, size > 0 ? size - 1 : 0));
  const double n = static_cast<double>(size);
  const double mean = sum(m, 0, size) / n;
  std::array<double, kMaxOrder + 1> c{};
  for (size_t k = 0; k <= static_cast<size_t>(order); ++k) {
    const double ends = sum(m, 0, size - k) + sum(m, k, size);
    // The products about the mean, multiplied out: the mean enters once for each end of each pair.
    // The divisor is the full size at every lag, not the number of pairs.
    c[k] = (lagged_products(m, k) - mean * ends + static_cast<double>(size - k) * mean * mean) / n;
  }
  return model_by_aic(c, order, n, mean);
}

}  // namespace dating

#pragma once
// The model of growth of a series after one mend, fitted anew as
// prewhitening fits it (the mean, the autocovariances to lag kMaxOrder,
// Yule-Walker and the order AIC picks) but from running sums of the index as
// it stands: the mended index differs from it only in the ring the mend
// makes, so each sum is a piece of a running sum and a few products beside
// the mend.

#include <array>
#include <vector>

#include "dating/autoregression.h"
#include "dating/mended_index.h"

namespace dating {

class IndexSums {
 public:
  explicit IndexSums(std::span<const double> index);

  // The model of the index after the mend; the curve is taken as it was.
  ArModel mended_model(const MendedIndex& mended) const;

 private:
  // The sum of the mended index over places [from, to).
  double sum(const MendedIndex& mended, size_t from, size_t to) const;
  // The sum of the products of the mended index `lag` places apart.
  double lagged_products(const MendedIndex& mended, size_t lag) const;

  std::span<const double> index_;
  std::vector<double> sum_;  // sum_[r]: of the index before place r
  // products_[k][r]: of index[t] index[t + k] for t < r
  std::array<std::vector<double>, kMaxOrder + 1> products_;
};

}  // namespace dating

#pragma once
// The sums over the pairs of a mended series' residuals with the master,
// without computing the residuals: with a model of order p, mean m and
// coefficients phi, a residual is e_t = sum_j a_j x_(t-j) + c (a_0 = 1,
// a_j = -phi_j, c = -m (1 - sum phi)), so its sums over a stretch of years
// are those of the index and of its products with itself and the master, at
// lags 0 .. kMaxOrder, which running sums give for every stretch at once.
// The series is placed at one shift; its rings before a mend move a year
// (lag -1 or +1 against the master), those after it stay (lag 0).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/autoregression.h"
#include "dating/correlation.h"
#include "dating/master.h"
#include "dating/mended_index.h"

namespace dating {

class ResidualSums {
 public:
  // `index[r]` is ring r's, ring 0 of first_year, placed `shift` years from
  // its own and paired with the master's year `lag` later.
  ResidualSums(std::span<const double> index, int32_t first_year, int32_t shift, int64_t lag, const Master& master);

  // The pairs of the residuals of rings [from, to) under `model` (each
  // ring's residual leaning on the order rings before it, all of them in the
  // series as it stands) with the master.
  PairSums pairs(size_t from, size_t to, const ArModel& model) const;

  // The pair of residual `e` with the master in the year of `ring`.
  PairSums pair(double e, size_t ring) const;

 private:
  // Running sums, each [r] over rings before r: of the master's years present,
  // their values and squares; of index[r - j] where present, and times the
  // master; and of index[r - i] index[r - j] where present, i <= j.
  std::vector<double> count_, master_, master_squares_;
  std::array<std::vector<double>, kMaxOrder + 1> index_, cross_;
  std::array<std::vector<double>, (kMaxOrder + 1) * (kMaxOrder + 2) / 2> squares_;
  const Master& master_ref_;
  int64_t first_;  // the master index of ring 0's year
};

// The pairs with the master of the residuals of the series after `mended`
// under `model`: the rings before the ring made from `before` (at their new
// lag), the ring made and the order rings after it worked out one by one,
// the rest from `same` (lag 0). `made_pair` is given the ring made's own pair.
PairSums mended_pairs(const MendedIndex& mended, const ArModel& model, const ResidualSums& before,
                      const ResidualSums& same, PairSums& made_pair);

}  // namespace dating

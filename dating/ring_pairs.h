#pragma once
// The residuals of a series ring by ring, each paired with the master's
// value in the ring's year moved by a lag, and their running sums: a mend
// moves the rings on one side of it by a year, so the sums of a mended
// series are pieces of the running sums at two lags.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/correlation.h"
#include "dating/master.h"

namespace dating {

PairSums operator+(PairSums a, const PairSums& b);
PairSums operator-(PairSums a, const PairSums& b);

class RingPairs {
 public:
  // `residuals[i]` belongs to ring order + i of a series whose ring 0 is of
  // first_year, placed `shift` years from its own years.
  RingPairs(std::span<const double> residuals, int32_t order, int32_t first_year, int32_t shift, const Master& master);

  // The pair of `x` with the master in the year of `ring` moved by `lag`.
  PairSums pair(double x, size_t ring, int64_t lag) const;

  // running[r] sums the pairs of the residuals of rings before r at `lag`.
  std::vector<PairSums> running(int64_t lag) const;

 private:
  std::span<const double> residuals_;
  size_t order_;
  const Master& master_;
  int64_t first_;  // the master index of ring 0's year
};

}  // namespace dating

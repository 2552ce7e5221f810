#pragma once
// The master without some of its own series, for dating a series of a file
// against the others when the file is also the master. Each year that a left
// out series covers is taken anew without it; one series left out costs a few
// steps a year, however many series the year holds. Nothing changes in it
// once it is made, so that series dated on several threads at once may each
// ask for their own master.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/biweight_without_one.h"
#include "dating/each_index.h"
#include "dating/master.h"

namespace dating {

class LeaveOneOut {
 public:
  // Its years are made on `each`.
  explicit LeaveOneOut(std::span<const PreparedSeries> series, const EachIndex& each = each_in_turn);
  LeaveOneOut(const LeaveOneOut&) = delete;  // its years look into the mean's values
  LeaveOneOut& operator=(const LeaveOneOut&) = delete;
  LeaveOneOut(LeaveOneOut&&) = default;
  LeaveOneOut& operator=(LeaveOneOut&&) = default;

  const MeasurementMaster& mean() const { return mean_; }
  const Master& master() const { return mean_.master(); }

  // The master of every series but `left_out` (indices into the series
  // given), over the years of the whole master: a year that only they
  // covered becomes a gap. Indices out of range or of flat series leave
  // nothing out.
  Master without(std::span<const size_t> left_out) const;

 private:
  void leave_out_one(size_t k, Master& master) const;
  void leave_out_several(std::span<const size_t> left_out, Master& master) const;

  MeasurementMaster mean_;
  std::vector<std::optional<BiweightWithoutOne>> years_;  // over the mean's values, one a master year
  std::vector<uint32_t> rank_;  // of series k's residual i among its year's: rank_[series_first_[k] + i]
  std::vector<size_t> series_first_;
};

}  // namespace dating

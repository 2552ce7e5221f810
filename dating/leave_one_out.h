#pragma once
// The master without some of its own series, for dating a series of a file
// against the others when the file is also the master. Each year that a left
// out series covers is taken anew without it; one series left out costs a few
// steps a year, however many series the year holds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/biweight_without_one.h"
#include "dating/master.h"

namespace dating {

class LeaveOneOut {
 public:
  explicit LeaveOneOut(std::span<const PreparedSeries> series);
  LeaveOneOut(const LeaveOneOut&) = delete;  // its years look into its own values
  LeaveOneOut& operator=(const LeaveOneOut&) = delete;
  LeaveOneOut(LeaveOneOut&&) = default;
  LeaveOneOut& operator=(LeaveOneOut&&) = default;

  const MeasurementMaster& mean() const { return mean_; }
  const Master& master() const { return mean_.master(); }

  // The master of every series but `left_out` (indices into the series
  // given), over the years of the whole master: a year that only they
  // covered becomes a gap. Indices out of range or of flat series leave
  // nothing out. The master lent stays valid until the next call.
  const Master& without(std::span<const size_t> left_out);

 private:
  void restore();
  void leave_out_one(size_t k);
  void leave_out_several(std::span<const size_t> left_out);

  MeasurementMaster mean_;
  std::vector<double> values_;             // the entries' values, year after year
  std::vector<BiweightWithoutOne> years_;  // over values_, one a master year
  std::vector<size_t> year_first_;         // where year i begins in values_
  std::vector<uint32_t> rank_;  // of series k's residual i among its year's: rank_[series_first_[k] + i]
  std::vector<size_t> series_first_;
  Master work_;                     // the master lent, the whole master but for the years in changed_
  std::vector<size_t> changed_;
};

}  // namespace dating

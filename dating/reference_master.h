#pragma once
// The master that every series of a run is dated against, with the
// identifiers of the series it was built from: a series whose identifier is
// also one of the master's meets the master built without its namesakes, so
// that a collection can be dated against itself.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dating/leave_one_out.h"
#include "dating/master.h"
#include "dating/series_as_read.h"

namespace dating {

class ReferenceMaster {
 public:
  // The series given that take no part in a master of measurements.
  struct LeftOut {
    int32_t flat = 0;             // their values do not vary: in the master, but without a say
    int32_t tabs = 0;             // misread: tabs moved their values
    int32_t out_of_sequence = 0;  // misread: their line years do not follow
  };

  // The biweight mean of measurement series (see MeasurementMaster). A series
  // that may be misread is not taken into it at all.
  static ReferenceMaster of_measurements(std::span<const SeriesAsRead> series);
  // A chronology's index as master (see chronology_master): it names no
  // series, so every series meets the whole of it.
  static ReferenceMaster of_chronology(int32_t first_year, std::span<const double> index);

  const Master& whole() const { return master_; }
  const LeftOut& left_out() const { return left_out_; }

  // The master without any of its series, when it is one of measurements:
  // made of its series as read, but for those that may be misread, in order.
  const LeaveOneOut* leave_one_out() const { return mean_ ? &*mean_ : nullptr; }

  // True when the master holds a series named `id` (a master of measurements).
  bool has_series(std::string_view id) const { return by_id_.count(id) != 0; }

  // The master that series `id` is compared with: the whole master, or the
  // one without the master's series of that name, made in `without`. Series
  // dated on several threads may ask at once: each gets its own copy.
  const Master& master_for(std::string_view id, Master& without) const;

 private:
  ReferenceMaster() = default;

  Master master_;
  LeftOut left_out_;
  std::optional<LeaveOneOut> mean_;  // a measurement master's series, cheap without one
  std::map<std::string, std::vector<size_t>, std::less<>> by_id_;
};

}  // namespace dating

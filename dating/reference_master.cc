/*
 * Builds the master from measurement series or from a finished chronology, and picks the one a
 * given series is compared with. The identifiers gathered while building tell which series to
 * leave out.
 */
#include "dating/reference_master.h"

#include <utility>

#include "dating/prepared_series.h"

namespace dating {

ReferenceMaster ReferenceMaster::of_measurements(std::span<const SeriesAsRead> series) {
  ReferenceMaster built;
  std::vector<PreparedSeries> prepared;
  for (const SeriesAsRead& s : series) {
    if (s.misreading != Misreading::none) {
      ++(s.misreading == Misreading::tabs ? built.left_out_.tabs : built.left_out_.out_of_sequence);
      continue;
    }
    // The size is taken before the push, so it is the place among the series kept: when the second
    // of three is misread, the third gets 1.
    built.by_id_[std::string(s.id)].push_back(prepared.size());
    prepared.push_back(prepare_read_series(s.first_year, s.widths));
    if (prepared.back().flat) ++built.left_out_.flat;
  }
  built.mean_.emplace(prepared);
  built.master_ = built.mean_->master();
  return built;
}

ReferenceMaster ReferenceMaster::of_chronology(int32_t first_year, std::span<const double> index) {
  ReferenceMaster built;
  built.master_ = chronology_master(first_year, index);
  return built;
}

const Master& ReferenceMaster::master_for(std::string_view id, Master& without) const {
  const auto found = by_id_.find(id);
  if (found == by_id_.end()) return master_;
  without = mean_->without(found->second);
  return without;
}

}  // namespace dating

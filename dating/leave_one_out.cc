/*
 * Lends one working copy of the master in which only the years of the left out series differ. The
 * constructor lays out the values year by year, builds a BiweightWithoutOne over each year's slice
 * and notes each residual's rank in its year. A call to without first puts back the years the
 * previous call changed, then uses those ranks for one series, or gathers the remaining values
 * again for several.
 */
#include "dating/leave_one_out.h"

#include <algorithm>

#include "dating/biweight.h"

namespace dating {

LeaveOneOut::LeaveOneOut(std::span<const PreparedSeries> series) : mean_(series), work_(mean_.master()) {
  const size_t years = work_.values.size();
  series_first_.assign(mean_.series_count() + 1, 0);
  for (size_t k = 0; k < mean_.series_count(); ++k) series_first_[k + 1] = series_first_[k] + mean_.years_of(k).count;
  rank_.resize(series_first_.back());
  year_first_.assign(years + 1, 0);
  for (size_t y = 0; y < years; ++y) {
    const std::span<const MeasurementMaster::Entry> entries = mean_.year_entries(y);
    year_first_[y + 1] = year_first_[y] + entries.size();
    for (size_t e = 0; e < entries.size(); ++e) {
      const size_t k = entries[e].series;
      values_.push_back(entries[e].value);
      // A series with counts before it of 3 and 0 has series_first_ 3, so its second residual's
      // rank is at rank_[4].
      rank_[series_first_[k] + (y - mean_.years_of(k).first)] = static_cast<uint32_t>(e);
    }
  }
  // Only now has values_ its final size: the spans below point into its buffer, which another
  // push_back could move.
  years_.reserve(years);
  for (size_t y = 0; y < years; ++y) {
    const std::span<const double> values(values_.data() + year_first_[y], year_first_[y + 1] - year_first_[y]);
    years_.emplace_back(values, work_.values[y]);
  }
}

const Master& LeaveOneOut::without(std::span<const size_t> left_out) {
  restore();
  std::vector<size_t> left;
  for (size_t k : left_out) {
    if (k < mean_.series_count() && mean_.years_of(k).count > 0) left.push_back(k);
  }
  // The binary search in leave_out_several needs this order, and without duplicates a series named
  // twice still takes the short path for one.
  std::sort(left.begin(), left.end());
  left.erase(std::unique(left.begin(), left.end()), left.end());
  if (left.size() == 1) leave_out_one(left.front());
  if (left.size() > 1) leave_out_several(left);
  return work_;
}

void LeaveOneOut::restore() {
  for (size_t y : changed_) {
    work_.values[y] = mean_.master().values[y];
    work_.present[y] = mean_.master().present[y];
  }
  changed_.clear();
}

void LeaveOneOut::leave_out_one(size_t k) {
  const MeasurementMaster::YearSpan span = mean_.years_of(k);
  for (size_t i = 0; i < span.count; ++i) {
    const size_t y = span.first + i;
    work_.values[y] = years_[y].without(rank_[series_first_[k] + i]);
    // The series is itself among the entries, so a year with one entry becomes a gap.
    work_.present[y] = mean_.year_entries(y).size() > 1 ? 1 : 0;
    changed_.push_back(y);
  }
}

// Rare (series that share a name): each year they cover is taken anew.
void LeaveOneOut::leave_out_several(std::span<const size_t> left_out) {
  std::vector<uint8_t> done(work_.values.size(), 0);
  std::vector<double> rest;
  for (size_t k : left_out) {
    const MeasurementMaster::YearSpan span = mean_.years_of(k);
    for (size_t y = span.first; y < span.first + span.count; ++y) {
      if (done[y]) continue;
      done[y] = 1;
      rest.clear();
      for (const MeasurementMaster::Entry& e : mean_.year_entries(y)) {
        if (!std::binary_search(left_out.begin(), left_out.end(), size_t{e.series})) rest.push_back(e.value);
      }
      work_.values[y] = biweight_mean_of_sorted(rest);
      work_.present[y] = rest.empty() ? 0 : 1;
      changed_.push_back(y);
    }
  }
}

}  // namespace dating

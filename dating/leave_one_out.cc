/*
 * Builds the master anew with chosen series taken out, starting from a copy of the whole master
 * and changing only the years those series cover. The constructor stores, for each residual, its
 * rank within its year, and for each year a structure that can drop one rank. A single series left
 * out goes through these; several go through a slower path that gathers the remaining values of
 * each year again.
 */
#include "dating/leave_one_out.h"

#include <algorithm>

#include "dating/biweight.h"

namespace dating {

LeaveOneOut::LeaveOneOut(std::span<const PreparedSeries> series, const EachIndex& each) : mean_(series) {
  const size_t years = mean_.master().values.size();
  series_first_.assign(mean_.series_count() + 1, 0);
  // Running totals of the series' year counts: series k owns the slots of rank_ from
  // series_first_[k] up to series_first_[k + 1], and a series without years owns none.
  for (size_t k = 0; k < mean_.series_count(); ++k) series_first_[k + 1] = series_first_[k] + mean_.years_of(k).count;
  rank_.resize(series_first_.back());
  years_.resize(years);
  // A series' residual of a year is in that year alone: the years write apart.
  each(years, [&](size_t y) {
    const std::span<const uint32_t> of = mean_.year_series(y);
    for (size_t e = 0; e < of.size(); ++e)
      rank_[series_first_[of[e]] + (y - mean_.years_of(of[e]).first)] = static_cast<uint32_t>(e);
    years_[y].emplace(mean_.year_values(y), mean_.master().values[y]);
  });
}

Master LeaveOneOut::without(std::span<const size_t> left_out) const {
  Master master = mean_.master();
  std::vector<size_t> left;
  for (size_t k : left_out) {
    if (k < mean_.series_count() && mean_.years_of(k).count > 0) left.push_back(k);
  }
  // Sorted for the binary search in leave_out_several. Dropping repeats lets an index given twice,
  // as {3, 3}, still count as one series and take the quick path.
  std::sort(left.begin(), left.end());
  left.erase(std::unique(left.begin(), left.end()), left.end());
  if (left.size() == 1) leave_out_one(left.front(), master);
  if (left.size() > 1) leave_out_several(left, master);
  return master;
}

void LeaveOneOut::leave_out_one(size_t k, Master& master) const {
  const MeasurementMaster::YearSpan span = mean_.years_of(k);
  for (size_t i = 0; i < span.count; ++i) {
    const size_t y = span.first + i;
    master.values[y] = years_[y]->without(rank_[series_first_[k] + i]);
    // A year whose only value was this series' own becomes a gap.
    master.present[y] = mean_.year_values(y).size() > 1 ? 1 : 0;
  }
}

// Rare (series that share a name): each year they cover is taken anew.
void LeaveOneOut::leave_out_several(std::span<const size_t> left_out, Master& master) const {
  std::vector<uint8_t> done(master.values.size(), 0);
  std::vector<double> rest;
  for (size_t k : left_out) {
    const MeasurementMaster::YearSpan span = mean_.years_of(k);
    for (size_t y = span.first; y < span.first + span.count; ++y) {
      // Series left out together may overlap; a year they share is worked out once, with all of
      // them removed.
      if (done[y]) continue;
      done[y] = 1;
      rest.clear();
      const std::span<const double> values = mean_.year_values(y);
      const std::span<const uint32_t> of = mean_.year_series(y);
      for (size_t e = 0; e < values.size(); ++e) {
        // Passing over values keeps the rest in rising order, which biweight_mean_of_sorted needs.
        if (!std::binary_search(left_out.begin(), left_out.end(), size_t{of[e]})) rest.push_back(values[e]);
      }
      master.values[y] = biweight_mean_of_sorted(rest);
      master.present[y] = rest.empty() ? 0 : 1;
    }
  }
}

}  // namespace dating

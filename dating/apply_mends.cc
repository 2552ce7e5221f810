/*
 * Edits a yearly series by inserting or merging rings, all or nothing. The mends are taken in
 * order of year, each is checked against the series as mended so far, and a working first year
 * moves along with the values. The first mend refused ends the work and returns the values as
 * given, with the reason.
 */
#include "dating/apply_mends.h"

#include <algorithm>
#include <numeric>

namespace dating {
namespace {

// Why `mend` cannot be applied to the series as it stands, if it cannot.
MendProblem problem_of(const Mend& mend, int64_t first_year, std::span<const double> values) {
  const int64_t at = int64_t{mend.year} - first_year;
  if (at < 0 || at >= static_cast<int64_t>(values.size())) return MendProblem::year_outside;
  if (mend.kind == MendKind::insert) {
    return values.size() >= kMostMendedValues ? MendProblem::too_many_values : MendProblem::none;
  }
  if (at == 0) return MendProblem::merge_at_first_year;
  const auto i = static_cast<size_t>(at);
  if (values[i - 1] < 0.0 || values[i] < 0.0) return MendProblem::merge_of_negative;
  return MendProblem::none;
}

}  // namespace

MendedSeries apply_mends(int32_t first_year, std::span<const double> values, std::span<const Mend> mends) {
  std::vector<size_t> order(mends.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorts indexes rather than mends, so that failed_mend can name the place in the caller's list.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return mends[a].year < mends[b].year; });
  MendedSeries out{first_year, std::vector<double>(values.begin(), values.end())};
  int64_t first = first_year;
  for (size_t k = 0; k < order.size(); ++k) {
    const Mend& mend = mends[order[k]];
    MendProblem problem = problem_of(mend, first, out.values);
    if (problem == MendProblem::none && k > 0 && mends[order[k - 1]].year == mend.year) {
      problem = MendProblem::year_repeated;
    }
    if (problem != MendProblem::none) {
      return {first_year, std::vector<double>(values.begin(), values.end()), problem, order[k]};
    }
    out.values = mended_values(out.values, mend.kind, static_cast<size_t>(int64_t{mend.year} - first));
    // Keeps the last year fixed. With 1900 to 1904, an insert at 1902 makes six values from 1899,
    // so 1903 moves from index 3 to 4 and still names the same ring.
    first += mend.kind == MendKind::insert ? -1 : 1;
  }
  out.first_year = static_cast<int32_t>(first);
  return out;
}

}  // namespace dating

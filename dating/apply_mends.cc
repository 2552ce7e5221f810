#include "dating/apply_mends.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>

#include "recordio/year_arithmetic.h"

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

// Why the file cannot hold a ring of the whole number `sum`, if it cannot.
MendProblem field_problem(int64_t sum, const FileFields& file) {
  switch (held_sum(sum, file)) {
    case HeldSum::end_marker:
      return MendProblem::merge_is_end_marker;
    case HeldSum::too_wide:
      return MendProblem::merge_too_wide;
    case HeldSum::held:
      break;
  }
  return MendProblem::none;
}

// The indices of the mends from the earliest year to the latest, those of
// one year in the order given.
std::vector<size_t> earliest_first(std::span<const Mend> mends) {
  std::vector<size_t> order(mends.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return mends[a].year < mends[b].year; });
  return order;
}

// The series as the mends leave it, one mend after the other: its values,
// and with a file's fields their whole numbers beside them.
struct MendWalk {
  int64_t first;
  std::vector<double> values;
  std::vector<int64_t> fields;

  // Applies `mend`, the one of index `index` given, once problem_of finds none.
  AppliedMend apply(const Mend& mend, size_t index, bool with_fields) {
    AppliedMend step{index, first, last(), 0, 0, 0, 0};
    const auto at = static_cast<size_t>(int64_t{mend.year} - first);
    values = mended_values(values, mend.kind, at);
    if (with_fields) fields = spliced<int64_t>(fields, mend.kind, at, 0, std::plus<>());
    first += mend.kind == MendKind::insert ? -1 : 1;
    step.first_after = first;
    step.last_after = last();
    step.ring = static_cast<size_t>(int64_t{mend.year} - first);
    if (with_fields) step.field = fields[step.ring];
    return step;
  }

  int64_t last() const {
    return recordio::last_year_of(static_cast<int32_t>(first), static_cast<int32_t>(values.size()));
  }
};

MendedSeries refused(int32_t first_year, std::span<const double> values, MendProblem problem, size_t mend,
                     int64_t sum = 0) {
  return {first_year, std::vector<double>(values.begin(), values.end()), problem, mend, sum, {}};
}

MendedSeries mend_series(int32_t first_year, std::span<const double> values, std::span<const Mend> mends,
                         const FileFields* file) {
  const std::vector<size_t> order = earliest_first(mends);
  MendWalk walk{first_year, {values.begin(), values.end()}, {}};
  if (file) walk.fields.assign(file->fields.begin(), file->fields.end());
  MendedSeries held_back;  // the first sum the file cannot hold, named when no mend is wrong
  std::vector<AppliedMend> applied;
  for (size_t k = 0; k < order.size(); ++k) {
    const Mend& mend = mends[order[k]];
    MendProblem problem = problem_of(mend, walk.first, walk.values);
    if (problem == MendProblem::none && k > 0 && mends[order[k - 1]].year == mend.year) {
      problem = MendProblem::year_repeated;
    }
    if (problem != MendProblem::none) return refused(first_year, values, problem, order[k]);
    const AppliedMend& step = applied.emplace_back(walk.apply(mend, order[k], file != nullptr));
    if (!file || mend.kind != MendKind::merge || held_back.problem != MendProblem::none) continue;
    const MendProblem unheld = field_problem(step.field, *file);
    if (unheld != MendProblem::none) held_back = refused(first_year, values, unheld, order[k], step.field);
  }
  if (held_back.problem != MendProblem::none) return held_back;
  return {static_cast<int32_t>(walk.first), std::move(walk.values), MendProblem::none, 0, 0, std::move(applied)};
}

}  // namespace

MendedSeries apply_mends(int32_t first_year, std::span<const double> values, std::span<const Mend> mends) {
  return mend_series(first_year, values, mends, nullptr);
}

MendedSeries apply_mends(int32_t first_year, std::span<const double> values, std::span<const Mend> mends,
                         const FileFields& file) {
  return mend_series(first_year, values, mends, &file);
}

}  // namespace dating

#include "driver/redating/series_mend.h"

#include <algorithm>
#include <vector>

#include "dating/apply_mends.h"
#include "decadal/whole_number.h"

namespace driver {

namespace {

// The widest whole number the six columns of a value hold.
constexpr int64_t kWidestField = 999999;

std::string problem_text(dating::MendProblem problem, const MendsTable::Entry& e, std::string_view years) {
  const std::string what = std::string(dating::mend_word(e.mend.kind)) + " " + std::to_string(e.mend.year) + ": ";
  switch (problem) {
    case dating::MendProblem::year_outside:
      return what + "not a year of " + e.id + ", " + std::string(years);
    case dating::MendProblem::merge_at_first_year:
      return what + "the first year of " + e.id + ", with no ring before it to merge with";
    case dating::MendProblem::merge_of_negative:
      return what + "a ring of " + e.id + " there has a negative value, an archive's mark and no width";
    case dating::MendProblem::too_many_values:
      return what + e.id + " would hold more than " + std::to_string(dating::kMostMendedValues) + " values";
    case dating::MendProblem::year_repeated:
      return what + "a second mend of " + e.id + " at this year";
    case dating::MendProblem::none:
      break;
  }
  return what;
}

// The value the reader makes of a whole number in the series' unit.
float value_of_field(int64_t field, bool hundredths) {
  const float value = static_cast<float>(field) * 0.01f;
  return hundredths ? value : value * 0.1f;
}

struct Merged {
  float value = 0.0f;
  std::optional<std::string> refused;
};

// Two rings as one: the sum of the whole numbers the file holds them as.
Merged merged(float earlier, float later, const decadal::RecordedEndMarker& end_marker) {
  // Without a marker read the writer uses thousandths.
  const bool hundredths = end_marker == decadal::kMarkerHundredths;
  const float scale = hundredths ? 100.0f : 1000.0f;
  const int64_t sum = int64_t{decadal::nearest_whole(earlier * scale)} + decadal::nearest_whole(later * scale);
  const std::string unit = hundredths ? "hundredths of a millimetre" : "thousandths of a millimetre";
  if (sum == decadal::kMarkerHundredths && hundredths) {
    return {0.0f, "their sum " + std::to_string(sum) + " is the end marker of a series in " + unit};
  }
  if (sum > kWidestField) return {0.0f, "their sum " + std::to_string(sum) + " " + unit + " is wider than a value's field"};
  return {value_of_field(sum, hundredths), std::nullopt};
}

}  // namespace

MendOutcome mend_series(SeriesTables& tables, int32_t t, std::span<const MendsTable::Entry* const> mends,
                        const decadal::RecordedEndMarker& end_marker, std::string_view table) {
  const std::span<const float> as_read = taken_values(tables, t);
  std::vector<MendsTable::Entry const*> order(mends.begin(), mends.end());
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->mend.year < b->mend.year; });
  std::vector<dating::Mend> plain;
  for (const MendsTable::Entry* e : order) plain.push_back(e->mend);
  const std::vector<double> widths(as_read.begin(), as_read.end());
  const int32_t first = tables.fyom[t];
  const dating::MendedSeries check = dating::apply_mends(first, widths, plain);
  const auto refusal = [&](const MendsTable::Entry& e, const std::string& why) {
    return MendOutcome{std::string(table) + " line " + std::to_string(e.line) + ": " + why, {}};
  };
  if (check.problem != dating::MendProblem::none) {
    const int64_t last = int64_t{first} + static_cast<int64_t>(as_read.size()) - 1;
    const std::string years = std::to_string(first) + " to " + std::to_string(last);
    return refusal(*order[check.failed_mend], problem_text(check.problem, *order[check.failed_mend], years));
  }
  std::vector<float> values(as_read.begin(), as_read.end());
  int64_t at_first = first;
  MendOutcome outcome;
  for (const MendsTable::Entry* e : order) {
    MendStep& step = outcome.steps.emplace_back(MendStep{e, {at_first, at_first + std::ssize(values) - 1, 0, 0}});
    const auto at = static_cast<size_t>(int64_t{e->mend.year} - at_first);
    std::optional<std::string> refused;
    const auto merge = [&](float a, float b) {
      Merged m = merged(a, b, end_marker);
      refused = std::move(m.refused);
      return m.value;
    };
    values = dating::spliced<float>(values, e->mend.kind, at, 0.0f, merge);
    if (refused) return refusal(*e, problem_text(dating::MendProblem::none, *e, "") + *refused);
    at_first += e->mend.kind == dating::MendKind::insert ? -1 : 1;
    step.years.new_first = at_first;
    step.years.new_last = at_first + std::ssize(values) - 1;
  }
  std::copy(values.begin(), values.end(), tables.values.begin());
  tables.nval[t] = static_cast<int32_t>(values.size());
  tables.fyom[t] = static_cast<int32_t>(at_first);
  return outcome;
}

}  // namespace driver

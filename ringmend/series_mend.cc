/*
 * Applies a table's mends to one series by handing its widths and whole numbers to
 * dating::apply_mends and translating the answer. A refusal becomes one text naming the table's
 * line, with no values; success gives the new first year, the values in single precision and a
 * step for each mend applied. The entries, the plain mends and the indexes that come back share
 * one order, which ties a refusal or a step to its entry.
 */
#include "ringmend/series_mend.h"

#include <algorithm>
#include <vector>

#include "dating/apply_mends.h"
#include "decadal/measurement_unit.h"
#include "recordio/year_arithmetic.h"
#include "ringmend/series_fields.h"

namespace ringmend {

namespace {

std::string unit_text(int32_t end_marker) {
  return end_marker == decadal::kMarkerHundredths ? "hundredths of a millimetre" : "thousandths of a millimetre";
}

// What is wrong with the mend of `e`, after the mend and its year. `years`
// are those of the series as read.
std::string problem_text(const dating::MendedSeries& refused, const MendEntry& e, std::string_view years,
                         int32_t end_marker) {
  // Used by the two refusals about the sum alone. In hundredths, 500 and 499 make 999, which a
  // file would show as its end marker.
  const std::string sum = "their sum " + std::to_string(refused.refused_sum);
  switch (refused.problem) {
    case dating::MendProblem::year_outside:
      return "not a year of " + e.id + ", " + std::string(years);
    case dating::MendProblem::merge_at_first_year:
      return "the first year of " + e.id + ", with no ring before it to merge with";
    case dating::MendProblem::merge_of_negative:
      return "a ring of " + e.id + " there has a negative value, an archive's mark and no width";
    case dating::MendProblem::too_many_values:
      return e.id + " would hold more than " + std::to_string(dating::kMostMendedValues) + " values";
    case dating::MendProblem::year_repeated:
      return "a second mend of " + e.id + " at this year";
    case dating::MendProblem::merge_is_end_marker:
      return sum + " is the end marker of a series in " + unit_text(end_marker);
    case dating::MendProblem::merge_too_wide:
      return sum + " " + unit_text(end_marker) + " is wider than a value's field";
    case dating::MendProblem::none:
      break;
  }
  return "";
}

// The refusal of the mends of a series of `count` values from `first`,
// naming the line of the table.
std::string refusal(const dating::MendedSeries& refused, const MendEntry& e, std::string_view table, int32_t first,
                    size_t count, int32_t end_marker) {
  const int32_t last = recordio::last_year_of(first, static_cast<int32_t>(count));
  const std::string years = std::to_string(first) + " to " + std::to_string(last);
  return std::string(table) + " line " + std::to_string(e.line) + ": " + std::string(dating::mend_word(e.mend.kind)) +
         " " + std::to_string(e.mend.year) + ": " + problem_text(refused, e, years, end_marker);
}

}  // namespace

ValuesMend mend_values(int32_t first_year, std::span<const float> values, std::span<const MendEntry* const> mends,
                       int32_t end_marker, std::string_view table) {
  // A named local, because file() lends its fields to the call below.
  const SeriesFields held = series_fields(values, end_marker);
  std::vector<dating::Mend> plain;
  for (const MendEntry* e : mends) plain.push_back(e->mend);
  const dating::MendedSeries mended = dating::apply_mends(first_year, held.widths, plain, held.file());
  ValuesMend outcome;
  // On a refusal first_year stays 0 and values and steps stay empty, so a caller has to look at
  // `refused` before using them.
  if (mended.problem != dating::MendProblem::none) {
    outcome.refused = refusal(mended, *mends[mended.failed_mend], table, first_year, values.size(), end_marker);
    return outcome;
  }
  outcome.first_year = mended.first_year;
  outcome.values.assign(mended.values.begin(), mended.values.end());
  // a.mend indexes the mends as given, a.ring the finished values. A merged ring is overwritten,
  // since a sum of doubles narrowed to float could differ in its last bit from what a reader of
  // the file gets: 120 and 35 in hundredths become the value read from 155.
  for (const dating::AppliedMend& a : mended.applied) {
    outcome.steps.push_back({a.mend, a.first_before, a.last_before, a.first_after, a.last_after});
    // A ring made one is the value the reader makes of the sum of the two fields.
    if (plain[a.mend].kind == dating::MendKind::merge)
      outcome.values[a.ring] = decadal::value_in_unit(a.field, end_marker);
  }
  return outcome;
}

std::string names_two_series(std::string_view table, const MendEntry& first, std::string_view id) {
  return std::string(table) + " line " + std::to_string(first.line) + ": " + std::string(id) +
         " names two series of the file, which the table cannot tell apart";
}

}  // namespace ringmend

#pragma once
// The mends of one series applied to its values, as a mends table asks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/mend.h"

namespace dating {

// The most values a series may hold after its mends.
inline constexpr size_t kMostMendedValues = 5000;

enum class MendProblem {
  none,
  year_outside,         // the year is not one of the series' years
  merge_at_first_year,  // no ring before it to merge with
  merge_of_negative,    // one of the two rings has a negative value (an archive's mark, not a width)
  too_many_values,      // the series would hold more than kMostMendedValues
  year_repeated,        // two mends name one year: neither order keeps both meanings
};

struct MendedSeries {
  int32_t first_year = 0;
  std::vector<double> values;
  MendProblem problem = MendProblem::none;
  size_t failed_mend = 0;  // the index in the mends given of the one refused, when there is a problem
};

// Applies the mends from the earliest year to the latest, so that each year
// keeps its meaning: a mend moves only the rings of its year and before, and
// the later years are still those of the series as given. An insert writes a
// ring of width 0, the archives' mark of an absent ring; a merge adds the two
// widths. On a problem the series is given back unmended.
MendedSeries apply_mends(int32_t first_year, std::span<const double> values, std::span<const Mend> mends);

}  // namespace dating

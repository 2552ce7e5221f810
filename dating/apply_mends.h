#pragma once
// The mends of one series applied to its values, as a mends table asks
// them: checked and applied here both for dating, which keeps only mends
// that can be applied, and for the run that writes a mended file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/file_fields.h"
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
  merge_is_end_marker,  // the sum of the two fields is the one that ends the series in its file
  merge_too_wide,       // the sum of the two fields is wider than a field of its file holds
};

// One mend as it was applied, with the series' years before and after it.
struct AppliedMend {
  size_t mend = 0;  // its index in the mends given
  int64_t first_before = 0, last_before = 0;
  int64_t first_after = 0, last_after = 0;
  // The ring the mend made, at its index in the values after it (later
  // mends do not move it, though a later merge may take it in), and with a
  // file's fields the whole number it holds: 0 put in, or the sum of two.
  size_t ring = 0;
  int64_t field = 0;
};

struct MendedSeries {
  int32_t first_year = 0;
  std::vector<double> values;
  MendProblem problem = MendProblem::none;
  size_t failed_mend = 0;            // the index in the mends given of the one refused, when there is a problem
  int64_t refused_sum = 0;           // the fields' sum of a merge the file cannot hold
  std::vector<AppliedMend> applied;  // in the order applied, when none was refused
};

// Applies the mends from the earliest year to the latest, so that each year
// keeps its meaning: a mend moves only the rings of its year and before, and
// the later years are still those of the series as given. An insert writes a
// ring of width 0, the archives' mark of an absent ring; a merge adds the two
// widths. On a problem the series is given back unmended.
MendedSeries apply_mends(int32_t first_year, std::span<const double> values, std::span<const Mend> mends);

// The same for a series as `file` holds it: a merge is refused when the sum
// of its two fields is the end marker or wider than a field. A mend that
// cannot be applied at all is named before a sum the file cannot hold, so
// that the table is put right first. The value of a ring made one is still
// the sum of the two widths; its file reads its field instead.
MendedSeries apply_mends(int32_t first_year, std::span<const double> values, std::span<const Mend> mends,
                         const FileFields& file);

}  // namespace dating

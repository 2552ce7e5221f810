#pragma once
// A series in the course of its mending, and the t of one mend more.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/master.h"
#include "dating/mend.h"
#include "dating/prepared_series.h"
#include "recordio/year_arithmetic.h"

namespace dating {

// The width of the ring at index `at` of `with_zero` (where it is 0)
// whose index is 1, the value of its own curve: with the spline's weight w of
// a value on its own curve, width = (curve of the others) / (1 - w). Where
// that is not above 0 the width is the mean of the others, the value of a
// mean curve.
double neutral_width(std::span<const double> with_zero, size_t at);

struct Ring {
  double written = 0.0;
  double searched = 0.0;
  int32_t file_year = 0;
  bool mended = false;  // put in, merged, or moved by a mend named by its year: no second mend there
};

// Ring by ring: its value as the mends write it, its value while searching,
// and the year the ring had in the file before any mend, by which every mend
// is named. While searching, the ring a mend makes takes a neutral width, so
// that only the alignment counts: a ring put in has no width of its own, and
// a merged ring would otherwise weigh by whether its two widths were really
// one ring's, which the narrow and wide rings of real series make a poor
// guide to the year.
class MendingSeries {
 public:
  MendingSeries(int32_t first_year, std::span<const double> values);

  int32_t first_year() const { return first_year_; }
  int32_t last_year() const { return recordio::last_year_of(first_year_, static_cast<int32_t>(size())); }
  int64_t size() const { return static_cast<int64_t>(rings_.size()); }
  const Ring& ring(size_t at) const { return rings_[at]; }

  // Whether a mend at ring `at` is one to try: a ring not mended, and for a
  // merge two such rings, both of a width above 0.
  bool can_mend(MendKind kind, size_t at) const;

  // The series with the mend at ring `at`: as written, an inserted ring 0 and
  // a merged one the sum of the two; while searching, either neutral.
  MendingSeries mended(MendKind kind, size_t at) const;

  std::vector<double> searched() const;
  std::vector<double> written() const;

  // The first year after a mend of `kind`.
  int32_t first_year_after(MendKind kind) const {
    return static_cast<int32_t>(int64_t{first_year_} + (kind == MendKind::insert ? -1 : 1));
  }

 private:
  MendingSeries() = default;
  int32_t first_year_ = 0;
  std::vector<Ring> rings_;
};

// The t of the series after the mend at ring `at`, as searched, placed
// `shift` years from its own years.
std::optional<double> mended_t(const MendingSeries& series, MendKind kind, size_t at, int32_t shift,
                               const Master& master, int32_t min_overlap);

}  // namespace dating

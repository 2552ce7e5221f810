#pragma once
// A series in the course of its mending.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/file_fields.h"
#include "dating/mend.h"
#include "recordio/year_arithmetic.h"

namespace dating {

struct Ring {
  double value = 0.0;  // as the mends write it: a ring put in is 0, a merged one the sum of the two
  int32_t file_year = 0;
  bool mended = false;  // put in, merged, or moved by a mend named by its year: no second mend there
  bool made = false;    // put in or merged by a mend: no ring of the file
  int64_t field = 0;    // the whole number its file holds it as, when the file is known
};

// Ring by ring: its value as the mends write it, and the year the ring had
// in the file before any mend, by which every mend is named. Every mend is
// scored with the ring as the mends table writes it, so that the t that
// decides a mend is the t the mended file gives.
class MendingSeries {
 public:
  // With `file`, its fields are those of `values`, one a value: a merge is
  // tried only where the file can hold the sum.
  MendingSeries(int32_t first_year, std::span<const double> values,
                const std::optional<FileFields>& file = std::nullopt);

  int32_t first_year() const { return first_year_; }
  int32_t last_year() const { return recordio::last_year_of(first_year_, static_cast<int32_t>(size())); }
  int64_t size() const { return static_cast<int64_t>(rings_.size()); }
  const Ring& ring(size_t at) const { return rings_[at]; }

  // Whether a mend at ring `at` is one to try: a ring not mended, and for a
  // merge two such rings, both of a width above 0, whose sum the file holds.
  bool can_mend(MendKind kind, size_t at) const;

  // The series with the mend at ring `at`.
  MendingSeries mended(MendKind kind, size_t at) const;

  // The ring that stood at `file_year` in the file and was not made by a
  // mend, if the series still has it.
  std::optional<size_t> ring_of(int32_t file_year) const;

  std::vector<double> values() const;

  // The first year after a mend of `kind`.
  int32_t first_year_after(MendKind kind) const {
    return static_cast<int32_t>(int64_t{first_year_} + (kind == MendKind::insert ? -1 : 1));
  }

 private:
  MendingSeries() = default;
  int32_t first_year_ = 0;
  std::vector<Ring> rings_;
  std::optional<FileFields> limits_;  // the file's limits, its fields in the rings
};

}  // namespace dating

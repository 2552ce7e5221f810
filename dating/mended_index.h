#pragma once
// The index of a series after one mend, seen through the index as it stands:
// the rings before the mend keep their places, the ring the mend makes
// stands at `made()`, and the rings after it are those of the series one
// place on (a ring put in) or back (two merged into one).

#include <cstddef>
#include <cstdint>
#include <span>

#include "dating/mend.h"

namespace dating {

struct MendedIndex {
  std::span<const double> base;  // the index of the series as it stands
  MendKind kind = MendKind::insert;
  size_t at = 0;            // the ring of the mend's year, 1 <= at < base.size()
  double made_value = 0.0;  // the index of the ring the mend makes

  size_t made() const { return kind == MendKind::insert ? at + 1 : at - 1; }
  size_t size() const { return kind == MendKind::insert ? base.size() + 1 : base.size() - 1; }
  // Place q after the ring made is place q + offset() of the series as it stands.
  int64_t offset() const { return kind == MendKind::insert ? -1 : 1; }
  double operator[](size_t q) const {
    if (q < made()) return base[q];
    if (q == made()) return made_value;
    return base[static_cast<size_t>(static_cast<int64_t>(q) + offset())];
  }
  // The place in the series as it stands of the ring at place q after the
  // mend, the ring the mend makes taking that of its year.
  size_t ring_of(size_t q) const {
    if (q == made()) return at;
    return q < made() ? q : static_cast<size_t>(static_cast<int64_t>(q) + offset());
  }
};

}  // namespace dating

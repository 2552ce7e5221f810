#pragma once
// How a file holds the values of a series, in plain values: each a whole
// number in a field of its own, one whole number ending the series. Dating
// knows no file format; the reader of the file says how its values are
// written. A merge adds the whole numbers of its two rings, and the sum must
// still be a width the file can hold: by this one rule the search proposes
// no merge that applying the mends would refuse.

#include <cstdint>
#include <span>

namespace dating {

struct FileFields {
  std::span<const int64_t> fields;  // the whole number of each value, one a value
  int64_t end_marker = 0;           // the whole number that ends the series
  int64_t widest = 0;               // the widest whole number a field holds
};

enum class HeldSum : uint8_t { held, end_marker, too_wide };

// Whether the file can hold a ring of the whole number `sum`.
HeldSum held_sum(int64_t sum, const FileFields& file);

// Whether the file can hold the ring that merging two rings it holds as
// `earlier` and `later` makes: neither is negative (an archive's mark, no
// width to add) and their sum is held.
bool holds_merge(int64_t earlier, int64_t later, const FileFields& file);

}  // namespace dating

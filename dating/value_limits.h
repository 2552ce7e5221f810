#pragma once
// What a file can hold of one ring, as plain values: dating knows no file
// format, so the reader of the file says how its values are written, and a
// merge is proposed only where the file can hold the sum of the two rings.

#include <cstdint>
#include <optional>

namespace dating {

struct ValueLimits {
  // Whole numbers of the file's unit in one unit of the values (100 when the
  // values are millimetres written in hundredths, 1000 in thousandths).
  double units = 1.0;
  // The whole number that reads as the end of a series, where one can be
  // written as a value (999 in a file of hundredths); none in thousandths,
  // whose marker is negative.
  std::optional<int64_t> ends_at;
  // The widest whole number a value's field holds.
  int64_t widest = INT64_MAX;
};

// The whole number that `value` is written as.
int64_t written_whole(double value, const ValueLimits& limits);

// Whether the file can hold the ring that a merge of `earlier` and `later`
// makes: the sum of the whole numbers the file holds them as is neither the
// end marker nor wider than the field. Without limits every sum is held.
bool holds_merge(double earlier, double later, const std::optional<ValueLimits>& limits);

}  // namespace dating

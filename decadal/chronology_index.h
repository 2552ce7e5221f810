#pragma once
// The index of a chronology stands in the file in thousandths (1000 is the
// mean), a whole number in four columns.

#include <cstdint>

#include "decadal/whole_number.h"

namespace decadal {

inline constexpr int32_t kIndexFieldsPerUnit = 1000;

// The value the reader makes of the index field `field`.
inline float index_value(int64_t field) { return static_cast<float>(field) * 0.001f; }

// The field the writer writes for `value` scaled by `factor` (1 unless the
// largest index would reach the filler).
inline int32_t index_field(float value, float factor = 1.0f) {
  return nearest_whole(value * static_cast<float>(kIndexFieldsPerUnit) * factor);
}

}  // namespace decadal

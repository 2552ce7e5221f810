#pragma once
// The series of the library (see ringmend.h, which is the header to
// include): a decadal file's series as its reader makes them, and their
// values in double as other tools hold them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dating/series_as_read.h"

namespace ringmend {

// Measurement series (ring widths) or chronologies (an index with its sample
// counts).
enum class Kind : uint8_t { measurement, chronology };

// The kind of a file given without one: chronologies when its name ends in
// ".crn" in any case, else measurements.
Kind kind_for_name(std::string_view name);

// Mends are for measurements: a chronology's index is not mended.
inline bool takes_mends(Kind kind) { return kind == Kind::measurement; }

// The end markers, which give a measurement series' unit: 999 ends one in
// hundredths of a millimetre, -9999 one in thousandths.
inline constexpr int32_t kHundredths = 999;
inline constexpr int32_t kThousandths = -9999;

using Misreading = dating::Misreading;

struct Series {
  std::string id;  // as the file holds it, without the blanks that fill its columns
  int32_t first_year = 0;
  // As the reader makes them, in single precision: millimetres of a
  // measurement series, the index of a chronology (1.0 the mean).
  std::vector<float> values;
  // A chronology's sample counts, one a value, as the writer writes them;
  // empty for measurements.
  std::vector<int32_t> counts;
  // The unit a measurement series is written in: that of its own end marker,
  // or of the marker before it in its file for a data block.
  int32_t end_marker = kThousandths;
  Misreading misreading = Misreading::none;

  int32_t last_year() const;
};

// The whole numbers the writer writes for `series`' values: in its unit for
// measurements (a value that would read as an end marker one unit further
// out), thousandths of the index for a chronology (before any scaling).
std::vector<int32_t> written_fields(const Series& series, Kind kind);
// The value the reader makes of the whole number `field` of a series of
// `kind` in the unit of `end_marker`.
float read_value(int64_t field, Kind kind, int32_t end_marker);

// The values of `series` computed in double from the whole numbers the
// writer writes: millimetres of a measurement series (1230 in hundredths is
// 12.3, not the single-precision value widened), the index of a chronology
// (1012 is 1.012).
std::vector<double> decimal_values(const Series& series, Kind kind);
// The values the reader makes of values so given: each the nearest whole
// number of its unit (halves away from zero), as a file would hold it.
// Nothing when one is not finite or no whole number of 32 bits holds it.
std::optional<std::vector<float>> values_from_decimals(std::span<const double> values, Kind kind, int32_t end_marker);

}  // namespace ringmend

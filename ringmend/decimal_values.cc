// Values as other tools hold them: real numbers in double, the file's whole
// numbers over their unit.
#include <cmath>
#include <limits>

#include "decadal/chronology_index.h"
#include "decadal/measurement_unit.h"
#include "ringmend/ringmend.h"

namespace ringmend {

namespace {

// A chronology's unit is fixed, whatever its end marker; that of measurements follows from the
// marker.
double per_unit(Kind kind, int32_t end_marker) {
  return kind == Kind::chronology ? decadal::kIndexFieldsPerUnit : decadal::fields_per_millimetre(end_marker);
}

}  // namespace

std::vector<double> decimal_values(const Series& series, Kind kind) {
  const double unit = per_unit(kind, series.end_marker);
  std::vector<double> values;
  values.reserve(series.values.size());
  // The unit is a double, so the division keeps the fraction: with 100 fields to the unit, 123
  // gives 1.23.
  for (const int32_t field : written_fields(series, kind)) values.push_back(field / unit);
  return values;
}

// One value that cannot be held refuses the whole list, so a caller never gets a part of it.
std::optional<std::vector<float>> values_from_decimals(std::span<const double> values, Kind kind, int32_t end_marker) {
  const double unit = per_unit(kind, end_marker);
  std::vector<float> read;
  read.reserve(values.size());
  for (const double v : values) {
    // Rounds rather than cuts off, since a product such as 1.23 * 100 may fall just beside the
    // whole number.
    const double whole = std::round(v * unit);
    // Tested before the cast, which is undefined for NaN, infinities and numbers out of range.
    if (!std::isfinite(whole) || std::fabs(whole) > std::numeric_limits<int32_t>::max()) return std::nullopt;
    read.push_back(read_value(static_cast<int64_t>(whole), kind, end_marker));
  }
  return read;
}

}  // namespace ringmend

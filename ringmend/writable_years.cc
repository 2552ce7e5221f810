/*
 * Tests the first and last line year that decadal::line_years gives for a series against the year
 * columns, and words the message for a year that does not fit.
 */
#include "ringmend/writable_years.h"

#include "decadal/line_years.h"

namespace ringmend {

std::optional<int64_t> unwritable_year(int32_t first_year, int32_t count) {
  if (count < 1) return std::nullopt;  // nothing is written
  const decadal::LineYears years = decadal::line_years(first_year, count);
  // The first year is tested before the last, so it is the one returned when neither fits.
  if (!decadal::fits_year_columns(years.first)) return years.first;
  if (!decadal::fits_year_columns(years.last)) return years.last;
  return std::nullopt;
}

std::string unwritable_text(std::string_view id, int64_t year) {
  return "series " + std::string(id) + " would be written with the year " + std::to_string(year) +
         ", which no decadal file can hold";
}

}  // namespace ringmend

/*
 * Compares the last four characters of the name, lowercased, with the suffix; a bare ".crn"
 * matches too.
 */
#include "driver/base/file_kind.h"

#include <algorithm>
#include <cctype>

namespace driver {

decadal::SeriesKind kind_for_name(std::string_view name) {
  constexpr std::string_view kChronologySuffix = ".crn";
  // For a shorter name the subtraction below would wrap around and substr would throw.
  if (name.size() < kChronologySuffix.size()) return decadal::SeriesKind::measurement;
  const std::string_view end = name.substr(name.size() - kChronologySuffix.size());
  const bool chronology = std::equal(end.begin(), end.end(), kChronologySuffix.begin(), [](char a, char b) {
    // tolower is undefined for negative char values, hence the cast.
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return chronology ? decadal::SeriesKind::chronology : decadal::SeriesKind::measurement;
}

}  // namespace driver

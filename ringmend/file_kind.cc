/*
 * Chooses the kind of a file from the end of its name alone, without opening it: "site.CRN" is a
 * chronology, "site.rwl" a measurement file.
 */
#include <algorithm>
#include <cctype>

#include "ringmend/ringmend.h"

namespace ringmend {

Kind kind_for_name(std::string_view name) {
  constexpr std::string_view kChronologySuffix = ".crn";
  if (name.size() < kChronologySuffix.size()) return Kind::measurement;
  const std::string_view end = name.substr(name.size() - kChronologySuffix.size());
  // Only the name's letters are lowered, so the suffix must be written in lower case. The cast
  // matters because tolower is undefined for most negative values.
  const bool chronology = std::equal(end.begin(), end.end(), kChronologySuffix.begin(),
                                     [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return chronology ? Kind::chronology : Kind::measurement;
}

}  // namespace ringmend

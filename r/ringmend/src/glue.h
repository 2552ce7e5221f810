#pragma once
// What the package's R functions hand the library and take back. Series go
// as an R list of like vectors, a "set": ids (character), first (integer),
// values (a list of double vectors: millimetres, or a chronology's index),
// units (double: 0.01 or 0.001 millimetres to a whole number of the file)
// counts (a list of integer vectors, a chronology's sample counts) and
// misread (character: how a series may be misread, in the words of its
// finding, "tabs-move-values" or "out-of-sequence"; "" for none).
// Measurements come back with their values as the columns of a data frame
// instead: columns (over the years of all, NA outside each series) from
// first_year, only the series that have values. Texts from files go to R as
// they are, in the native encoding.

#include <cpp11.hpp>
#include <string>
#include <vector>

#include "ringmend/ringmend.h"

namespace glue {

// 1 measurements ("rrw"), 2 chronologies ("crn").
ringmend::Kind kind_of(int kind);
int kind_code(ringmend::Kind kind);

// A text of a file as an R string.
cpp11::r_string native(const std::string& text);
cpp11::writable::strings native_strings(const std::vector<std::string>& texts);

std::vector<ringmend::Series> series_of(cpp11::list set, ringmend::Kind kind);
cpp11::writable::list set_of(const std::vector<ringmend::Series>& series, ringmend::Kind kind);

// The columns of a table: a change log, findings.
cpp11::writable::list changes_of(const std::vector<ringmend::Change>& changes);
cpp11::writable::list findings_of(const std::vector<std::string>& files,
                                  const std::vector<std::vector<ringmend::Finding>>& findings);

}  // namespace glue

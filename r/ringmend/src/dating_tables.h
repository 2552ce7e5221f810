#pragma once
// Dating's results as the columns of R's tables: a list of like vectors a
// table, NA where the report shows "-".

#include <cpp11.hpp>
#include <optional>
#include <vector>

#include "glue.h"

namespace glue {

template <typename T>
double real_or_na(const std::optional<T>& value) {
  return value ? static_cast<double>(*value) : NA_REAL;
}

template <typename T>
int whole_or_na(const std::optional<T>& value) {
  return value ? static_cast<int>(*value) : NA_INTEGER;
}

// The row of placements `k`, from 0, as R numbers rows: from 1.
inline int row_number(size_t k) { return static_cast<int>(k) + 1; }

// A mend's row, its lists of where to look and its flags apart; the errors
// said near an end, whose lists of where to look join those of the mends.
cpp11::writable::list mends_of(const std::vector<ringmend::MendRow>& rows);
cpp11::writable::list looks_of(const std::vector<ringmend::MendRow>& mends,
                               const std::vector<ringmend::EndErrorRow>& ends);
cpp11::writable::list flagged_apart_of(const std::vector<ringmend::MendRow>& rows);
cpp11::writable::list end_errors_of(const std::vector<ringmend::EndErrorRow>& rows);

// The summary of the whole file; `placements` name its series.
cpp11::writable::list summary_of(const ringmend::FileSummary& s, const std::vector<ringmend::PlacementRow>& placements);

}  // namespace glue

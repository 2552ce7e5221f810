// Series from the columns of a data frame of class "rwl": a column a series
// over the years of all of them, NA outside its own.
#include <algorithm>
#include <cpp11.hpp>
#include <stdexcept>
#include <string>

#include "unfused.h"

using namespace cpp11::literals;

// The series of the columns (double vectors) of a data frame whose first row
// is the year `first_year`: each from its first value to its last, named by
// `names` in what is said. A value missing within a series, or a column
// without any, is an error.
[[cpp11::register]] cpp11::list rm_series_of_columns(cpp11::list columns, int first_year, cpp11::strings names) {
  cpp11::writable::integers first(columns.size());
  cpp11::writable::list values(columns.size());
  for (R_xlen_t k = 0; k < columns.size(); ++k) {
    const SEXP column = columns[k];
    const double* v = REAL_RO(column);
    const R_xlen_t n = Rf_xlength(column);
    R_xlen_t begin = 0;
    while (begin < n && ISNAN(v[begin])) ++begin;
    if (begin == n) throw std::invalid_argument("series " + std::string(names[k]) + " has no values");
    R_xlen_t end = n;
    while (ISNAN(v[end - 1])) --end;
    const R_xlen_t gap = std::find_if(v + begin, v + end, [](double x) { return ISNAN(x); }) - v;
    if (gap != end) {
      throw std::invalid_argument("series " + std::string(names[k]) + " has no value in " +
                                  std::to_string(first_year + gap) +
                                  ", inside its years: a decadal file holds a series without gaps");
    }
    first[k] = first_year + static_cast<int>(begin);
    values[k] = cpp11::writable::doubles(v + begin, v + end);
  }
  return cpp11::writable::list({"first"_nm = first, "values"_nm = values});
}

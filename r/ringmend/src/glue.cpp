/*
 * Carries series between R lists and the program's own structures, and turns findings and changes
 * into columns for R. Going in, series_of reads parallel columns by name and checks units, values
 * and counts, throwing at the first bad one. Coming out, set_of picks a layout by kind:
 * measurements share one span of years, padded with NA, while chronologies keep a vector each. The
 * measurement layout is not what series_of reads: it returns "columns", whereas series_of wants
 * "values" without the padding. No state is kept between calls.
 */
#include "glue.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "unfused.h"

namespace glue {

using namespace cpp11::literals;

namespace {

// Used in both directions, by end_marker_of and unit_of, so a unit handed to R and back unchanged
// compares equal.
constexpr double kHundredth = 0.01;
constexpr double kThousandth = 0.001;

// The comparison is exact. A literal 0.01 from R matches, but a computed 0.1 * 0.1 is a slightly
// different double and is refused, as is NA.
int32_t end_marker_of(double unit, const std::string& id) {
  if (unit == kHundredth) return ringmend::kHundredths;
  if (unit == kThousandth) return ringmend::kThousandths;
  throw std::invalid_argument("the unit of series " + id + " is " + std::to_string(unit) +
                              " mm, neither 0.01 nor 0.001");
}

// How a series may be misread, in the words of its finding; "" for none.
std::string misread_word(ringmend::Misreading m) {
  // The inverse of misreading_of: a word changed here must change there too, or the mark is lost
  // on the way back from R.
  if (m == ringmend::Misreading::tabs) return "tabs-move-values";
  return m == ringmend::Misreading::out_of_sequence ? "out-of-sequence" : "";
}

// A word it does not know gives none instead of an error.
ringmend::Misreading misreading_of(const std::string& word) {
  if (word == "tabs-move-values") return ringmend::Misreading::tabs;
  return word == "out-of-sequence" ? ringmend::Misreading::out_of_sequence : ringmend::Misreading::none;
}

// NULL stands for a series without counts and is tested first, since cpp11::integers takes only an
// integer vector. NA has to be caught by hand: in C++ it is an ordinary int, the smallest one, and
// would pass as a count.
std::vector<int32_t> counts_of(SEXP counts) {
  if (Rf_isNull(counts)) return {};
  const cpp11::integers given(counts);
  std::vector<int32_t> read;
  for (const int n : given) {
    if (n == NA_INTEGER) throw std::invalid_argument("a sample count is missing");
    read.push_back(n);
  }
  return read;
}

}  // namespace

// Every code but 2 means measurement, 0 included, so a caller for whom 0 means "by the file's
// name" must test for it before calling.
ringmend::Kind kind_of(int kind) { return kind == 2 ? ringmend::Kind::chronology : ringmend::Kind::measurement; }
int kind_code(ringmend::Kind kind) { return kind == ringmend::Kind::chronology ? 2 : 1; }

// An R error jumps past C++ destructors; cpp11::safe turns it into an exception so that they run.
// The length is passed along, so the text is not cut at a first zero byte: R raises an error for
// one inside it.
cpp11::r_string native(const std::string& text) {
  return cpp11::r_string(cpp11::safe[Rf_mkCharLenCE](text.data(), static_cast<int>(text.size()), CE_NATIVE));
}

cpp11::writable::strings native_strings(const std::vector<std::string>& texts) {
  cpp11::writable::strings out(static_cast<R_xlen_t>(texts.size()));
  for (size_t k = 0; k < texts.size(); ++k) out[static_cast<R_xlen_t>(k)] = native(texts[k]);
  return out;
}

// Entry k of each column describes series k, and "ids" sets how many there are. "first" and
// "values" must reach that far, and "units" too for measurements; "misread" and "counts" may be
// shorter, and the series beyond their end keep their defaults.
std::vector<ringmend::Series> series_of(cpp11::list set, ringmend::Kind kind) {
  const cpp11::strings ids(set["ids"]);
  const cpp11::integers first(set["first"]);
  const cpp11::list values(set["values"]);
  const cpp11::doubles units(set["units"]);
  const cpp11::list counts(set["counts"]);
  const cpp11::strings misread(set["misread"]);
  std::vector<ringmend::Series> series(static_cast<size_t>(ids.size()));
  for (R_xlen_t k = 0; k < ids.size(); ++k) {
    ringmend::Series& s = series[static_cast<size_t>(k)];
    s.id = std::string(ids[k]);
    s.first_year = first[k];
    if (k < misread.size() && misread[k] != NA_STRING) s.misreading = misreading_of(std::string(misread[k]));
    // Must come before the values are converted, because values_from_decimals is given the end
    // marker. A chronology keeps the marker a new Series starts with.
    if (kind == ringmend::Kind::measurement) s.end_marker = end_marker_of(units[k], s.id);
    const cpp11::doubles v(values[k]);
    const std::vector<double> given(v.begin(), v.end());
    auto read = ringmend::values_from_decimals(given, kind, s.end_marker);
    // One bad value ends the whole call; no shortened set is returned.
    if (!read) throw std::invalid_argument("a value of series " + s.id + " is not finite or too large for a file");
    s.values = std::move(*read);
    if (kind == ringmend::Kind::chronology && k < counts.size()) s.counts = counts_of(counts[k]);
  }
  return series;
}

namespace {

double unit_of(const ringmend::Series& s) { return s.end_marker == ringmend::kHundredths ? kHundredth : kThousandth; }

// Measurements with values, each a column over the years of all of them.
cpp11::writable::list measurement_set(const std::vector<ringmend::Series>& series) {
  // Points into `series` instead of copying. Series without values are left out, so the result can
  // have fewer columns than there were series.
  std::vector<const ringmend::Series*> kept;
  // The limits start reversed so that the first kept series sets both. 64 bits keep the sums from
  // overflowing near the ends of int32_t. Series of 3 values from 1900 and 2 values from 1898 give
  // from = 1898, to = 1902 and 5 years.
  int64_t from = std::numeric_limits<int32_t>::max();
  int64_t to = std::numeric_limits<int32_t>::min();
  for (const ringmend::Series& s : series) {
    if (s.values.empty()) continue;  // it has no years to stand in
    kept.push_back(&s);
    from = std::min<int64_t>(from, s.first_year);
    to = std::max<int64_t>(to, int64_t{s.first_year} + static_cast<int64_t>(s.values.size()) - 1);
  }
  const auto n = static_cast<R_xlen_t>(kept.size());
  const R_xlen_t years = kept.empty() ? 0 : static_cast<R_xlen_t>(to - from + 1);
  cpp11::writable::strings ids(n);
  cpp11::writable::integers first(n);
  cpp11::writable::doubles units(n);
  cpp11::writable::strings misread(n);
  cpp11::writable::list columns(n);
  for (R_xlen_t k = 0; k < n; ++k) {
    const ringmend::Series& s = *kept[static_cast<size_t>(k)];
    ids[k] = native(s.id);
    first[k] = s.first_year;
    units[k] = unit_of(s);
    misread[k] = misread_word(s.misreading);
    cpp11::writable::doubles column(years);
    double* out = REAL(column);
    // The whole column is set to NA first, then the values are laid over their own years. In a
    // span from 1898, a series from 1900 starts at offset 2. The room was counted from
    // s.values.size(), so the copy relies on decimal_values giving one number per value.
    std::fill(out, out + years, NA_REAL);
    const std::vector<double> values = ringmend::decimal_values(s, ringmend::Kind::measurement);
    std::copy(values.begin(), values.end(), out + (s.first_year - from));
    columns[k] = column;
  }
  // "first_year" is the year of the first row of all columns. With nothing kept, `from` still
  // holds its starting limit, so 0 is given instead.
  return cpp11::writable::list({"ids"_nm = ids, "first"_nm = first, "units"_nm = units, "misread"_nm = misread,
                                "first_year"_nm = static_cast<int>(kept.empty() ? 0 : from), "columns"_nm = columns});
}

// Chronologies, each with its values and counts.
cpp11::writable::list chronology_set(const std::vector<ringmend::Series>& series) {
  // No series is dropped here, not even one without values, so positions match those in `series`.
  const auto n = static_cast<R_xlen_t>(series.size());
  cpp11::writable::strings ids(n);
  cpp11::writable::integers first(n);
  cpp11::writable::list values(n);
  cpp11::writable::list counts(n);
  cpp11::writable::strings misread(n);
  for (R_xlen_t k = 0; k < n; ++k) {
    const ringmend::Series& s = series[static_cast<size_t>(k)];
    ids[k] = native(s.id);
    first[k] = s.first_year;
    misread[k] = misread_word(s.misreading);
    values[k] = cpp11::writable::doubles(ringmend::decimal_values(s, ringmend::Kind::chronology));
    // A series without counts gives an integer vector of length zero, not NULL; counts_of reads
    // both as no counts.
    counts[k] = cpp11::writable::integers(s.counts.begin(), s.counts.end());
  }
  return cpp11::writable::list(
      {"ids"_nm = ids, "first"_nm = first, "values"_nm = values, "counts"_nm = counts, "misread"_nm = misread});
}

}  // namespace

cpp11::writable::list set_of(const std::vector<ringmend::Series>& series, ringmend::Kind kind) {
  return kind == ringmend::Kind::chronology ? chronology_set(series) : measurement_set(series);
}

cpp11::writable::list changes_of(const std::vector<ringmend::Change>& changes) {
  const auto n = static_cast<R_xlen_t>(changes.size());
  cpp11::writable::strings id(n), change(n), table(n);
  cpp11::writable::integers year(n), line(n), old_first(n), old_last(n), new_first(n), new_last(n);
  for (R_xlen_t k = 0; k < n; ++k) {
    const ringmend::Change& c = changes[static_cast<size_t>(k)];
    id[k] = native(c.id);
    change[k] = c.change;
    // Year and line may be missing in a change and then become NA; the four old and new years are
    // always there.
    year[k] = c.year.value_or(NA_INTEGER);
    old_first[k] = static_cast<int>(c.old_first);
    old_last[k] = static_cast<int>(c.old_last);
    new_first[k] = static_cast<int>(c.new_first);
    new_last[k] = static_cast<int>(c.new_last);
    table[k] = native(c.table);
    line[k] = c.line.value_or(NA_INTEGER);
  }
  return cpp11::writable::list({"identifier"_nm = id, "change"_nm = change, "year"_nm = year,
                                "old_first"_nm = old_first, "old_last"_nm = old_last, "new_first"_nm = new_first,
                                "new_last"_nm = new_last, "table"_nm = table, "line"_nm = line});
}

// findings[f] belongs to files[f], so `findings` must be at least as long as `files`. The file's
// name is repeated for each of its findings: a file with two gives two rows, a file with none
// gives no row.
cpp11::writable::list findings_of(const std::vector<std::string>& files,
                                  const std::vector<std::vector<ringmend::Finding>>& findings) {
  cpp11::writable::strings file, series, name, sort, message;
  cpp11::writable::integers line;
  for (size_t f = 0; f < files.size(); ++f) {
    for (const ringmend::Finding& found : findings[f]) {
      file.push_back(native(files[f]));
      line.push_back(found.line == 0 ? NA_INTEGER : static_cast<int>(found.line));
      series.push_back(native(found.series));
      name.push_back(found.name);
      sort.push_back(std::string(found.sort()));
      message.push_back(native(found.message));
    }
  }
  return cpp11::writable::list({"file"_nm = file, "line"_nm = line, "series"_nm = series, "name"_nm = name,
                                "sort"_nm = sort, "message"_nm = message});
}

}  // namespace glue

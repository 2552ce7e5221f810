// The summary of a whole file: a row a series, and the file's own figures
// and tables beside them.
#include <cpp11.hpp>
#include <string>
#include <vector>

#include "dating_tables.h"
#include "unfused.h"

using namespace cpp11::literals;

namespace glue {

namespace {

// A row is pushed for every series, even where a figure is missing: the optional figures go
// through real_or_na or whole_or_na, which keeps the columns equally long.
cpp11::writable::list series_figures_of(const std::vector<ringmend::SeriesFigures>& figures) {
  cpp11::writable::strings id;
  cpp11::writable::doubles inter, sensitivity, ac1, width;
  cpp11::writable::integers ar_order, zero_rings;
  for (const ringmend::SeriesFigures& f : figures) {
    id.push_back(native(f.id));
    inter.push_back(real_or_na(f.intercorrelation));
    ar_order.push_back(whole_or_na(f.ar_order));
    sensitivity.push_back(real_or_na(f.mean_sensitivity));
    ac1.push_back(real_or_na(f.first_order_autocorrelation));
    width.push_back(real_or_na(f.mean_width));
    zero_rings.push_back(whole_or_na(f.zero_rings));
  }
  return cpp11::writable::list({"id"_nm = id, "intercorrelation"_nm = inter, "ar_order"_nm = ar_order,
                                "mean_sensitivity"_nm = sensitivity, "ac1"_nm = ac1, "mean_width"_nm = width,
                                "zero_rings"_nm = zero_rings});
}

// A row is one outlier, not one series, so a series with several outliers repeats its id and row
// number, and a series with none does not appear.
cpp11::writable::list outliers_of(const std::vector<ringmend::Outlier>& outliers) {
  cpp11::writable::strings id;
  cpp11::writable::integers series, year;
  cpp11::writable::doubles residual, deviations;
  for (const ringmend::Outlier& o : outliers) {
    id.push_back(native(o.id));
    series.push_back(row_number(o.series));
    year.push_back(o.year);
    residual.push_back(o.residual);
    deviations.push_back(o.deviations);
  }
  return cpp11::writable::list(
      {"id"_nm = id, "series"_nm = series, "year"_nm = year, "residual"_nm = residual, "deviations"_nm = deviations});
}

cpp11::writable::list attention_of(const std::vector<ringmend::AttentionRow>& rows) {
  cpp11::writable::strings id;
  cpp11::writable::integers rank, series, flagged;
  cpp11::writable::doubles r_now;
  for (const ringmend::AttentionRow& a : rows) {
    // The size is read before the push, so the first row gets 0 + 1 = 1 and the third 2 + 1 = 3.
    // The rank is just the position in `rows`: nothing is sorted here, so the rows must arrive in
    // their final order.
    rank.push_back(static_cast<int>(rank.size()) + 1);
    id.push_back(native(a.id));
    series.push_back(row_number(a.series));
    flagged.push_back(a.flagged_segments);
    r_now.push_back(real_or_na(a.r_now));
  }
  return cpp11::writable::list(
      {"rank"_nm = rank, "id"_nm = id, "series"_nm = series, "flagged_segments"_nm = flagged, "r_now"_nm = r_now});
}

// Each run becomes a pair of first and last year at the same index. No runs give two empty columns
// rather than a missing entry.
cpp11::writable::list runs_of(const std::vector<dating::YearRun>& runs) {
  cpp11::writable::integers first, last;
  for (const dating::YearRun& run : runs) {
    first.push_back(run.first_year);
    last.push_back(run.last_year);
  }
  return cpp11::writable::list({"first"_nm = first, "last"_nm = last});
}

// The segment table: the identifiers, then each column's r, NA where a
// series has no segment; its columns named by their years, "1225-1274".
cpp11::writable::list segment_table_of(const dating::SegmentTable& table,
                                       const std::vector<ringmend::PlacementRow>& placements) {
  // The names start with "id" because the identifiers are the first column. From there each pass
  // of the loop adds one name and one column, so both have the same length when the names are set
  // at the end.
  cpp11::writable::strings id, names({"id"});
  // Identifiers come from the placements and the r values from the table's rows, and only position
  // joins them. The two must therefore list the same series in the same order.
  for (const ringmend::PlacementRow& p : placements) id.push_back(native(p.id));
  cpp11::writable::list columns({id});
  for (size_t c = 0; c < table.columns.size(); ++c) {
    const dating::SegmentColumn& column = table.columns[c];
    names.push_back(std::to_string(column.first_year) + "-" + std::to_string(column.last_year));
    // The table is stored by rows but R wants columns, so each column c is gathered by walking all
    // rows. Every row needs an entry for every column, empty or not, and an empty one still pushes
    // NA so that later series stay on their own row.
    cpp11::writable::doubles r;
    for (const auto& row : table.rows) r.push_back(row[c] ? row[c]->r : NA_REAL);
    columns.push_back(r);
  }
  columns.names() = names;
  return columns;
}

}  // namespace

cpp11::writable::list summary_of(const ringmend::FileSummary& s,
                                 const std::vector<ringmend::PlacementRow>& placements) {
  // The pair count goes as a double because an R integer ends at 2147483647, while a double holds
  // whole numbers exactly up to 2^53. The two depth vectors carry no years themselves, so each
  // travels with its own first year.
  return cpp11::writable::list(
      {"series"_nm = series_figures_of(s.series), "intercorrelation"_nm = real_or_na(s.intercorrelation),
       "series_correlated"_nm = s.series_correlated, "segments_checked"_nm = s.segments_checked,
       "segments_flagged"_nm = s.segments_flagged, "rbar"_nm = real_or_na(s.rbar.value),
       "rbar_pairs"_nm = static_cast<double>(s.rbar.pairs), "eps"_nm = real_or_na(s.eps),
       "eps_below"_nm = runs_of(s.eps_below), "outliers"_nm = outliers_of(s.outliers),
       "attention"_nm = attention_of(s.attention), "segment_table"_nm = segment_table_of(s.segment_table, placements),
       "width_depth_first_year"_nm = s.width_depth_first_year,
       "width_depth"_nm = cpp11::writable::integers(s.width_depth.begin(), s.width_depth.end()),
       "depth_first_year"_nm = s.depth_first_year,
       "depth"_nm = cpp11::writable::integers(s.depth.begin(), s.depth.end())});
}

}  // namespace glue

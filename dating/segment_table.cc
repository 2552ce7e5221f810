/*
 * Lays the segments of several series on shared columns. The years of the segments are gathered,
 * sorted and stripped of duplicates, and each series then fills a row by binary search among them.
 * Sort and search must use the same ordering, and a row's segments must have their years among the
 * columns, as they do when both come from the same reports.
 */
#include "dating/segment_table.h"

#include <algorithm>

namespace dating {
namespace {

bool earlier(const SegmentColumn& a, const SegmentColumn& b) {
  return a.first_year != b.first_year ? a.first_year < b.first_year : a.last_year < b.last_year;
}

bool same_years(const SegmentColumn& a, const SegmentColumn& b) {
  return a.first_year == b.first_year && a.last_year == b.last_year;
}

}  // namespace

std::vector<SegmentColumn> segment_columns(std::span<const SegmentReport* const> series,
                                           const SegmentSettings& settings) {
  const int64_t step = std::max(settings.step, int32_t{1});
  const int64_t length = std::max(settings.length, int32_t{3});
  std::vector<SegmentColumn> columns;
  for (const SegmentReport* report : series) {
    if (report == nullptr) continue;
    for (const Segment& g : report->segments) {
      // Adding the step keeps the remainder from being negative before year 0: with step 25, year
      // -30 gives -5, then 20, so it is not regular, while -25 gives 0.
      const bool regular = ((int64_t{g.first_year} % step) + step) % step == 0 &&
                           int64_t{g.last_year} - g.first_year + 1 == length;
      columns.push_back({g.first_year, g.last_year, regular});
    }
  }
  std::sort(columns.begin(), columns.end(), earlier);
  columns.erase(std::unique(columns.begin(), columns.end(), same_years), columns.end());
  return columns;
}

std::vector<std::optional<SegmentCell>> segment_row(const SegmentReport* series,
                                                    std::span<const SegmentColumn> columns) {
  std::vector<std::optional<SegmentCell>> row(columns.size());
  if (series == nullptr) return row;
  for (const Segment& g : series->segments) {
    // The false is never compared, since the ordering looks at years alone.
    const SegmentColumn years{g.first_year, g.last_year, false};
    const auto at = std::lower_bound(columns.begin(), columns.end(), years, earlier);
    row[static_cast<size_t>(at - columns.begin())] = SegmentCell{g.r, g.flag_a, g.flag_b, g.best_lag};
  }
  return row;
}

SegmentTable segment_table(std::span<const SegmentReport* const> series, const SegmentSettings& settings) {
  SegmentTable table;
  table.columns = segment_columns(series, settings);
  // A null report still gets a row, of empty cells, so rows stay aligned with the series.
  for (const SegmentReport* report : series) table.rows.push_back(segment_row(report, table.columns));
  return table;
}

}  // namespace dating

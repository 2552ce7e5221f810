#pragma once
// The segment check of a collection as one table, as the field reads it: a
// row a series, a column a segment of years, in each cell the series' r over
// those years with its flags. The columns are every span of years that some
// series has a segment over: the regular ones (from a year divisible by the
// step, for the length) that series share, and the closing segment of a
// series that ends between them (check_segments_at), a column of its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/segment_check.h"

namespace dating {

struct SegmentColumn {
  int32_t first_year = 0;
  int32_t last_year = 0;
  bool regular = false;  // from a year divisible by the step, for the length
};

struct SegmentCell {
  double r = 0.0;
  bool flag_a = false;
  bool flag_b = false;
  int32_t best_lag = 0;  // with flag B
};

struct SegmentTable {
  std::vector<SegmentColumn> columns;                         // by first year, then last
  std::vector<std::vector<std::optional<SegmentCell>>> rows;  // one a series, a cell a column
};

// The segments of each series (nothing for a series not checked), laid on
// common columns; `settings` are those they were checked with.
SegmentTable segment_table(std::span<const SegmentReport* const> series, const SegmentSettings& settings = {});

// The table's parts, for a table too large to hold whole (a file of many
// series over a long span has many columns): its columns, and the row of one
// series on them.
std::vector<SegmentColumn> segment_columns(std::span<const SegmentReport* const> series,
                                           const SegmentSettings& settings = {});
std::vector<std::optional<SegmentCell>> segment_row(const SegmentReport* series,
                                                    std::span<const SegmentColumn> columns);

}  // namespace dating

#pragma once
// The summary of a file's series as a collection, gathered while they are
// read and dated: each series' widths as dating reads them and its
// preparation, of the series read as meant, and at the end the figures of
// them all.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "dating/correlation_choice.h"
#include "dating/each_index.h"
#include "dating/prepared_series.h"
#include "dating/series_dating.h"
#include "driver/against_master/master_build.h"
#include "driver/against_master/report_context.h"

namespace driver {

struct CollectionParts {
  std::vector<dating::ReadValues> read;
  std::vector<dating::PreparedSeries> prepared;
  std::vector<size_t> series;  // of the file, for each of the two

  // Series `k` of the file as read (`widths` from `first_year`), while its
  // values are at hand; then, once dated, each series' preparation in the
  // same order.
  void add_read(size_t k, int32_t first_year, std::span<const double> widths);
  void add_prepared(dating::PreparedSeries prepared_series);
};

// The summary of the series of `parts` among `series`, by the correlation
// `how`. Against a master of its own, every series' r is with the master of
// the others; against the run's `master`, with that master at its years in
// the file, and the master's statistics are that master's own when it has
// them. Its dearest parts run on `each`.
CollectionCheck collection_check(const CollectionParts& parts, std::span<const dating::SeriesDating> series,
                                 const RunMaster& master, dating::Correlation how, bool own_master,
                                 const dating::EachIndex& each = dating::each_in_turn);

}  // namespace driver
